<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Only http and https downloads are allowed: %1</source>
        <translation>Seuls les téléchargements http et https sont autorisés : %1</translation>
    </message>
    <message>
        <source>Unable to write the download of %1: %2</source>
        <translation>Impossible d&apos;écrire le téléchargement de %1 : %2</translation>
    </message>
    <message>
        <source>The download of %1 stopped: no data for %2 s.</source>
        <translation>Le téléchargement de %1 s&apos;est arrêté : aucune donnée depuis %2 s.</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2 %3</source>
        <translation>Erreur lors du transfert de %1 – le serveur a répondu : %2 %3</translation>
    </message>
</context>
<context>
    <name>AppInstall</name>
    <message>
        <source>The file &quot;%1&quot; of the app is not installed: %2.</source>
        <translation>Le fichier &quot;%1&quot; de l&apos;application n&apos;est pas installé : %2.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>La vérification de l&apos;empreinte du fichier &quot;%1&quot; a échoué.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Téléchargement interrompu.</translation>
    </message>
    <message>
        <source>%1 stays on the transmitter as it was: none of the files fetched for it were put in place.</source>
        <translation>%1 reste telle quelle sur l&apos;émetteur : aucun des fichiers téléchargés pour elle n&apos;a été mis en place.</translation>
    </message>
    <message>
        <source>%1 was not installed: none of the files fetched for it were put in place.</source>
        <translation>%1 n&apos;a pas été installée : aucun des fichiers téléchargés pour elle n&apos;a été mis en place.</translation>
    </message>
    <message>
        <source>None of them is left on the transmitter.</source>
        <translation>Aucun d&apos;eux ne reste sur l&apos;émetteur.</translation>
    </message>
    <message>
        <source>Nothing tells that transmitter from another, so they stay on it when it is connected again.</source>
        <translation>Rien ne distingue cet émetteur d&apos;un autre : ils y restent lorsqu&apos;il est reconnecté.</translation>
    </message>
    <message>
        <source>They are taken away once it is connected again.</source>
        <translation>Ils sont retirés dès qu&apos;il est reconnecté.</translation>
    </message>
    <message>
        <source>%1 %2 was put on the transmitter that was at %3 when the step began.</source>
        <translation>%1 %2 a été mis sur l&apos;émetteur qui était à %3 quand l&apos;étape a commencé.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 reste tel quel sur l&apos;émetteur qui était à %2 quand l&apos;étape a commencé.</translation>
    </message>
    <message>
        <source>%1 was not installed on the transmitter that was at %2 when the step began.</source>
        <translation>%1 n&apos;a pas été installée sur l&apos;émetteur qui était à %2 quand l&apos;étape a commencé.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestionnaire d&apos;applications Lua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestionnaire d&apos;applications Lua</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Corvex transmitter.</source>
        <translation>Gérez les applications Lua de votre émetteur Corvex.</translation>
    </message>
</context>
<context>
    <name>AppRemover</name>
    <message>
        <source>Uninstalling %1 was cancelled: the files deleted until then are gone, the others stay on the transmitter.</source>
        <translation>La désinstallation de %1 a été annulée : les fichiers supprimés jusque-là ont disparu, les autres restent sur l&apos;émetteur.</translation>
    </message>
    <message>
        <source>%1 cannot be deleted: %2.</source>
        <translation>%1 ne peut pas être supprimé : %2.</translation>
    </message>
    <message>
        <source>%1 was removed from the transmitter that was at %2 when the step began.</source>
        <translation>%1 a été retiré de l&apos;émetteur qui était à %2 quand l&apos;étape a commencé.</translation>
    </message>
    <message>
        <source>The other files of %1 were removed from the transmitter that was at %2 when the step began.</source>
        <translation>Les autres fichiers de %1 ont été retirés de l&apos;émetteur qui était à %2 quand l&apos;étape a commencé.</translation>
    </message>
</context>
<context>
    <name>AppsListDelegate</name>
    <message>
        <source>Author: %1</source>
        <translation>Auteur : %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Émetteurs pris en charge :</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Installées seulement</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Compatibles seulement</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>À mettre à jour seulement</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>%1 applications trouvées.</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Chargement des applications...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Mise à jour : %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Installation : %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 a été installée avec succès.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>Impossible d&apos;installer %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Suppression : %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 a été désinstallée avec succès.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>Impossible de désinstaller %1.</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Une erreur s&apos;est produite lors du téléchargement de la liste des applications Lua. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Message d&apos;erreur :</translation>
    </message>
    <message>
        <source>Uninstall %1? Its files are deleted from the transmitter.</source>
        <translation>Désinstaller %1 ? Ses fichiers seront supprimés de l&apos;émetteur.</translation>
    </message>
    <message>
        <source>%1 was updated to version %2.</source>
        <translation>%1 a été mis à jour vers la version %2.</translation>
    </message>
    <message>
        <source>%1 was installed.</source>
        <translation>%1 a été installé.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Émetteur</translation>
    </message>
    <message>
        <source>%1 was uninstalled.</source>
        <translation>%1 a été désinstallé.</translation>
    </message>
</context>
<context>
    <name>ArchiveReader</name>
    <message>
        <source>the archive cannot reach the entry</source>
        <translation>l&apos;archive ne peut pas atteindre l&apos;entrée</translation>
    </message>
    <message>
        <source>the data cannot be read</source>
        <translation>les données ne peuvent pas être lues</translation>
    </message>
    <message>
        <source>the data cannot be decompressed</source>
        <translation>les données ne peuvent pas être décompressées</translation>
    </message>
    <message>
        <source>the data ends after %1 of its %2 bytes</source>
        <translation>les données s&apos;arrêtent après %1 de leurs %2 octets</translation>
    </message>
    <message>
        <source>the data is damaged (CRC mismatch)</source>
        <translation>les données sont endommagées (CRC différent)</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Voulez-vous vraiment annuler la sauvegarde ?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library.</source>
        <translation>La sauvegarde n&apos;a pas pu être enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; was not stored in the library.</source>
        <translation>La sauvegarde « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Backup name</source>
        <translation>Nom de la sauvegarde</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Enregistrer la sauvegarde dans un fichier</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Sauvegarder</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Emplacement de la sauvegarde</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Contenu de la sauvegarde</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Fichier de sauvegarde</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Veuillez saisir le nom de la sauvegarde.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Sauvegarde trop volumineuse.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Sauvegarde volumineuse.</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>L&apos;emplacement de fichier saisi n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Le nom de fichier saisi n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>Save backup to the library</source>
        <translation>Enregistrer la sauvegarde dans la bibliothèque</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. A backup in the library may take at most %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>La taille des fichiers sélectionnés dépasse %1. Une sauvegarde dans la bibliothèque peut occuper au plus %2. Désélectionnez les fichiers inutiles ou enregistrez la sauvegarde dans un fichier.</translation>
    </message>
    <message>
        <source>The selected files take %1; backups kept in the library should stay under %2. Do you want to continue?</source>
        <translation>Les fichiers sélectionnés occupent %1 ; les sauvegardes conservées dans la bibliothèque devraient rester sous %2. Voulez-vous continuer ?</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your ZARN Corvex transmitter.</source>
        <translation>Cet assistant vous guide dans la sauvegarde de votre émetteur ZARN Corvex.</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>La sauvegarde de l&apos;émetteur a été créée avec succès.</translation>
    </message>
    <message>
        <source>Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Vous aide à créer une sauvegarde de votre émetteur.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimale</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sauvegarde de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>Select backup type:</source>
        <translation>Choisissez le type de sauvegarde :</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&lt;b&gt;The transmitter&apos;s folders could not be read.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check the connection and try again.</source>
        <translation>&lt;b&gt;Les dossiers de l&apos;émetteur n&apos;ont pas pu être lus.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vérifiez la connexion et réessayez.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The selection holds no file.&lt;/b&gt;&lt;br&gt;&lt;br&gt;A backup of it would be empty. Select a file, or a folder that holds files.</source>
        <translation>&lt;b&gt;La sélection ne contient aucun fichier.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sa sauvegarde serait vide. Choisissez un fichier, ou un dossier qui contient des fichiers.</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>The backup archive could not be written (%1), backup process will be aborted. Check the free space of the temporary folder %2 and try again.</source>
        <translation>L&apos;archive de sauvegarde n&apos;a pas pu être écrite (%1), la sauvegarde va être interrompue. Vérifiez l&apos;espace libre du dossier temporaire %2 et réessayez.</translation>
    </message>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Impossible de créer le fichier de sauvegarde, la sauvegarde va être interrompue. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>Unable to read the file</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>zip error %1</source>
        <translation>erreur zip %1</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Une erreur s&apos;est produite lors de la création du fichier de sauvegarde</translation>
    </message>
    <message>
        <source>it lies outside the transmitter&apos;s disk</source>
        <translation>il se trouve hors du disque de l&apos;émetteur</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>il ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>a file of that name exists already</source>
        <translation>un fichier de ce nom existe déjà</translation>
    </message>
    <message>
        <source>The backup would hold no file, so nothing was stored.</source>
        <translation>La sauvegarde ne contiendrait aucun fichier : rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library: its temporary file could not be read back.</source>
        <translation>La sauvegarde n&apos;a pas pu être enregistrée dans la bibliothèque : son fichier temporaire n&apos;a pas pu être relu.</translation>
    </message>
    <message>
        <source>No backup was stored, and nothing was written to the transmitter.</source>
        <translation>Aucune sauvegarde n&apos;a été enregistrée, et rien n&apos;a été écrit sur l&apos;émetteur.</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Nom de la sauvegarde</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Émetteur</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Date de création</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>The deletion of the backup &quot;%1&quot; was not stored in the library.</source>
        <translation>La suppression de la sauvegarde « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
</context>
<context>
    <name>DataTableExport</name>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>The table has %1 rows; a worksheet holds at most %2.</source>
        <translation>Le tableau compte %1 lignes ; une feuille de calcul en contient au plus %2.</translation>
    </message>
    <message>
        <source>The table has %1 columns; a worksheet holds at most %2.</source>
        <translation>Le tableau compte %1 colonnes ; une feuille de calcul en contient au plus %2.</translation>
    </message>
</context>
<context>
    <name>DataTableWorkbook</name>
    <message>
        <source>The workbook could not be written (zip error %1).</source>
        <translation>Le classeur n&apos;a pas pu être écrit (erreur zip %1).</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Other work of this program kept the library busy.</source>
        <translation>D’autres tâches de ce programme occupaient la bibliothèque.</translation>
    </message>
    <message>
        <source>The program ended before the change was written.</source>
        <translation>Le programme s’est terminé avant que la modification soit écrite.</translation>
    </message>
    <message>
        <source>The defaults of %1 were not stored in the library.</source>
        <translation>Les valeurs par défaut de %1 n’ont pas été enregistrées dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; was not stored in the library.</source>
        <translation>Le journal « %1 » n’a pas été enregistré dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The library is set up anew</source>
        <translation>La bibliothèque est recréée</translation>
    </message>
    <message>
        <source>The library could not carry out the change.</source>
        <translation>La bibliothèque n&apos;a pas pu effectuer la modification.</translation>
    </message>
    <message numerus="yes">
        <source>Another program is writing the library: this program waited %n s for it to finish, in vain. Close the other program and try again.</source>
        <translation>
            <numerusform>Un autre programme écrit dans la bibliothèque : ce programme a attendu %n s qu&apos;il termine, en vain. Fermez l&apos;autre programme et réessayez.</numerusform>
            <numerusform>Un autre programme écrit dans la bibliothèque : ce programme a attendu %n s qu&apos;il termine, en vain. Fermez l&apos;autre programme et réessayez.</numerusform>
        </translation>
    </message>
    <message>
        <source>The disk that holds the library is full.</source>
        <translation>Le disque qui contient la bibliothèque est plein.</translation>
    </message>
    <message>
        <source>The library cannot be written: its file or its folder is read-only.</source>
        <translation>La bibliothèque ne peut pas être modifiée : son fichier ou son dossier est en lecture seule.</translation>
    </message>
    <message>
        <source>The library&apos;s file is damaged.</source>
        <translation>Le fichier de la bibliothèque est endommagé.</translation>
    </message>
    <message>
        <source>The disk that holds the library could not be read or written.</source>
        <translation>Le disque qui contient la bibliothèque n&apos;a pas pu être lu ou écrit.</translation>
    </message>
    <message>
        <source>The library&apos;s file could not be opened.</source>
        <translation>Le fichier de la bibliothèque n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>The computer had not enough memory for the change.</source>
        <translation>L&apos;ordinateur n&apos;avait pas assez de mémoire pour la modification.</translation>
    </message>
    <message>
        <source>The change does not fit what the library holds.</source>
        <translation>La modification ne correspond pas au contenu de la bibliothèque.</translation>
    </message>
    <message>
        <source>The library refused the change (error %1).</source>
        <translation>La bibliothèque a refusé la modification (erreur %1).</translation>
    </message>
</context>
<context>
    <name>Destination</name>
    <message>
        <source>it names no file</source>
        <translation>elle ne nomme aucun fichier</translation>
    </message>
    <message>
        <source>it leads out of the disk&apos;s root, or holds an empty name, &quot;.&quot; or &quot;..&quot;</source>
        <translation>elle sort de la racine du disque, ou contient un nom vide, &quot;.&quot; ou &quot;..&quot;</translation>
    </message>
    <message>
        <source>a name in it holds one of the characters &lt; &gt; &quot; : \ | ? *, which the disk does not take</source>
        <translation>un nom qu&apos;elle contient comporte l&apos;un des caractères &lt; &gt; &quot; : \ | ? *, que le disque n&apos;accepte pas</translation>
    </message>
    <message>
        <source>a name in it holds a control character, a line break or half a character</source>
        <translation>un nom qu&apos;elle contient comporte un caractère de contrôle, un saut de ligne ou un demi-caractère</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 characters</source>
        <translation>un nom qu&apos;elle contient dépasse %1 caractères</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 bytes in UTF-8</source>
        <translation>un nom qu&apos;elle contient dépasse %1 octets en UTF-8</translation>
    </message>
    <message>
        <source>a name in it ends in a dot or a space, which the disk drops</source>
        <translation>un nom qu&apos;elle contient finit par un point ou une espace, que le disque supprime</translation>
    </message>
    <message>
        <source>it is longer than %1 characters</source>
        <translation>elle dépasse %1 caractères</translation>
    </message>
</context>
<context>
    <name>DeviceRecordsDialog</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Partly imported</source>
        <translation>Importé en partie</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>Non importé</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Veuillez reconnecter votre appareil à l&apos;adaptateur USB.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Appareil détecté</translation>
    </message>
    <message>
        <source>Error getting device info</source>
        <translation>Erreur lors de la lecture des informations de l&apos;appareil</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Appareil déconnecté</translation>
    </message>
    <message>
        <source>No firmware was chosen. Nothing was programmed.</source>
        <translation>Aucun firmware n&apos;a été choisi. Rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>The firmware image is empty or damaged. Nothing was programmed.</source>
        <translation>L&apos;image du firmware est vide ou endommagée. Rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>The firmware is meant for another device. Nothing was programmed.</source>
        <translation>Le firmware est destiné à un autre appareil. Rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Impossible d&apos;ouvrir le fichier de mise à jour.</translation>
    </message>
    <message>
        <source>Error while programming the device. Please start the update again.</source>
        <translation>Erreur lors de la programmation de l&apos;appareil. Veuillez relancer la mise à jour.</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Mise à jour terminée</translation>
    </message>
    <message>
        <source>The update was stopped before it finished. Please start the update again.</source>
        <translation>La mise à jour a été interrompue avant la fin. Veuillez relancer la mise à jour.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader. Nothing was programmed.</source>
        <translation>Aucun appareil ne répond dans son chargeur d&apos;amorçage. Rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</source>
        <translation>Connecté : ID = [%1:%2], version du firmware : &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>The serial port was lost before programming began. Nothing was programmed.</source>
        <translation>Le port série a été perdu avant le début de la programmation. Rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>The device stopped answering before programming began. Nothing was programmed.</source>
        <translation>L&apos;appareil a cessé de répondre avant le début de la programmation. Rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>The serial port was lost after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>Le port série a été perdu après que l&apos;appareil a confirmé %1 enregistrements sur %2 : son firmware est incomplet. Veuillez relancer la mise à jour.</translation>
    </message>
    <message>
        <source>Programming failed after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>La programmation a échoué après que l&apos;appareil a confirmé %1 enregistrements sur %2 : son firmware est incomplet. Veuillez relancer la mise à jour.</translation>
    </message>
    <message>
        <source>Programming had not begun: nothing was programmed.</source>
        <translation>La programmation n&apos;avait pas commencé : rien n&apos;a été programmé.</translation>
    </message>
    <message>
        <source>Update finished: the file %1 was programmed.</source>
        <translation>Mise à jour terminée : le fichier %1 a été programmé.</translation>
    </message>
    <message>
        <source>Update finished: %1 version %2 was programmed.</source>
        <translation>Mise à jour terminée : %1 version %2 a été programmé.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Glissez un paramètre</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Choisissez le port de communication</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Choisissez le joystick</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Utiliser le joystick</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Vider le cache du programme</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Supprimer les capteurs en cache</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Supprimer les cartes en cache</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Supprimer les mises à jour de firmware en cache</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Rechercher les mises à jour au démarrage</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Appareil : %1</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Test (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>ouvert</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>fermé</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>%1	Axes: %2</source>
        <translation>%1	Axes : %2</translation>
    </message>
    <message numerus="yes">
        <source>Cached maps: %n file(s) could not be deleted, such as %1.</source>
        <translation>
            <numerusform>Cartes en cache : %n fichier n&apos;a pas pu être supprimé, par exemple %1.</numerusform>
            <numerusform>Cartes en cache : %n fichiers n&apos;ont pas pu être supprimés, par exemple %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cached firmware updates: %1.</source>
        <translation>Mises à jour de firmware en cache : %1.</translation>
    </message>
    <message>
        <source>Delete cache (failed)</source>
        <translation>Vider le cache (échec)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the cache:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible de vider le cache :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Delete cache (deleted)</source>
        <translation>Vider le cache (vidé)</translation>
    </message>
    <message>
        <source>The deletion of the sensor defaults was not stored in the library.</source>
        <translation>La suppression des valeurs par défaut des capteurs n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Cached sensors: the library refused to delete them.</source>
        <translation>Capteurs en cache : la bibliothèque a refusé de les supprimer.</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Modifier le fichier journal</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Propriétés du journal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to change the log&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Impossible de modifier le journal&lt;/b&gt;&lt;br&gt;La bibliothèque n&apos;a pas accepté la modification.</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Propriétés de l&apos;export KML</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Propriétés des coordonnées</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>Latitude GPS</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>Longitude GPS</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
</context>
<context>
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Choisir une disposition</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Choisissez une disposition dans la liste</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Supprimer la disposition</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Date : %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d/M/yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Créée le : %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Supprimer vraiment la disposition ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>La disposition n’a pas pu être supprimée.</translation>
    </message>
    <message>
        <source>The deletion of the layout &quot;%1&quot; was not stored in the library.</source>
        <translation>La suppression de la disposition « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The library holds no layout yet. Layout &gt; Save layout stores the window&apos;s layout under a name.</source>
        <translation>La bibliothèque ne contient encore aucune disposition. Disposition &gt; Enregistrer la disposition enregistre celle de la fenêtre sous un nom.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Astuce : choisissez d&apos;abord un modèle.</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Attribuer un modèle et un dossier</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Propriétés du journal</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Save log file to the library</source>
        <translation>Enregistrer le fichier journal dans la bibliothèque</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log&lt;/b&gt;&lt;br&gt;The library did not accept it.</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer le journal&lt;/b&gt;&lt;br&gt;La bibliothèque ne l&apos;a pas accepté.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>Assign model and folder</source>
        <translation>Attribuer un modèle et un dossier</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Astuce : choisissez d&apos;abord un modèle.</translation>
    </message>
    <message>
        <source>Save log files to the library</source>
        <translation>Enregistrer les fichiers journaux dans la bibliothèque</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log %1&lt;/b&gt;&lt;br&gt;The library did not accept it. The logs before it are saved.</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer le journal %1&lt;/b&gt;&lt;br&gt;La bibliothèque ne l&apos;a pas accepté. Les journaux précédents sont enregistrés.</translation>
    </message>
</context>
<context>
    <name>DialogPoslog</name>
    <message>
        <source>No records found.</source>
        <translation>Aucun enregistrement trouvé.</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Import Poslog</translation>
    </message>
    <message>
        <source>Poslog Importer Error</source>
        <translation>Erreur de l&apos;import Poslog</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Poslog logger did not deliver the tracks (error %1). The open log is unchanged; check the connection and try again.</source>
        <translation>&lt;b&gt;Erreur lors du chargement de l&apos;enregistrement&lt;/b&gt;&lt;br&gt;&lt;br&gt;L&apos;enregistreur Poslog n&apos;a pas transmis les traces (erreur %1). Le journal ouvert est inchangé ; vérifiez la connexion et réessayez.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check that the Poslog logger is connected to the USB adapter and switched on, then choose Retry.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Vérifiez que l&apos;enregistreur Poslog est branché à l&apos;adaptateur USB et allumé, puis choisissez Réessayer.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed. Once it is open again, the list of tracks is read anew.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le port série est fermé. Dès qu&apos;il sera de nouveau ouvert, la liste des traces sera relue.</translation>
    </message>
</context>
<context>
    <name>DialogQuomax</name>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Fichiers audio</translation>
    </message>
    <message>
        <source>Kestro screen</source>
        <translation>Écran Kestro</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Quomax Error</source>
        <translation>Erreur Quomax</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed: the recordings were not read. Once it is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Erreur lors du chargement de l&apos;enregistrement&lt;/b&gt;&lt;br&gt;&lt;br&gt;Le port série est fermé : les enregistrements n&apos;ont pas été lus. Dès qu&apos;il sera de nouveau ouvert, les enregistrements du terminal seront relus.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported. Once the port is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Erreur de chargement de l&apos;enregistrement&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Aucun enregistrement n&apos;a été importé. Dès que le port sera de nouveau ouvert, les enregistrements du terminal seront relus.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported; check the connection and try again.</source>
        <translation>&lt;b&gt;Erreur de chargement de l&apos;enregistrement&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Aucun enregistrement n&apos;a été importé ; vérifiez la connexion et réessayez.</translation>
    </message>
    <message>
        <source>Quomax</source>
        <translation>Quomax</translation>
    </message>
</context>
<context>
    <name>DialogSaveLayout</name>
    <message>
        <source>Save layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Nom de la disposition</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Veuillez saisir le nom de la disposition</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Erreur de disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer la disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The layout &quot;%1&quot; was not stored in the library.</source>
        <translation>La disposition « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Save layout to the library</source>
        <translation>Enregistrer la disposition dans la bibliothèque</translation>
    </message>
</context>
<context>
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Mise à jour des appareils</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Port sélectionné :</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Effacer le texte</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Mise à jour sélectionnée</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Appareil suivant...</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Choisir un fichier...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Vue d&apos;ensemble</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtre</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filtrer les appareils avec des jokers&lt;br/&gt;* – correspond à zéro ou plusieurs caractères quelconques&lt;br/&gt;? – correspond à un seul caractère quelconque&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Efface le filtre</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Passage en mode mise à jour</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Port série fermé</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Mise à jour introuvable</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Ouvrir un fichier de mise à jour</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>Fichiers binaires (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>Fichier de mise à jour personnalisé. Appuyez sur &lt;b&gt;Mettre à jour&lt;/b&gt; pour lancer la mise à jour.</translation>
    </message>
    <message>
        <source>Help &gt; Check for updates downloads it from the update server. Without it, a firmware file can be chosen once a device is connected.</source>
        <translation>Aide &gt; Rechercher des mises à jour la télécharge depuis le serveur de mises à jour. Sans elle, un fichier de firmware peut être choisi une fois un appareil connecté.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader: connect the device, then choose the file again.</source>
        <translation>Aucun appareil ne répond dans son chargeur d&apos;amorçage : connectez l&apos;appareil, puis choisissez à nouveau le fichier.</translation>
    </message>
    <message>
        <source>Update from a file</source>
        <translation>Mise à jour depuis un fichier</translation>
    </message>
    <message>
        <source>&lt;b&gt;Program the file %1 into the connected device?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Connected device: %2.&lt;br&gt;&lt;br&gt;A firmware file does not say which device it is made for, so this cannot be checked. A file made for another device can leave this one unusable.</source>
        <translation>&lt;b&gt;Programmer le fichier %1 dans l&apos;appareil connecté ?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Appareil connecté : %2.&lt;br&gt;&lt;br&gt;Un fichier de firmware n&apos;indique pas à quel appareil il est destiné, cela ne peut donc pas être vérifié. Un fichier destiné à un autre appareil peut rendre celui-ci inutilisable.</translation>
    </message>
    <message>
        <source>The firmware catalogue %1 is refused: %2.</source>
        <translation>Le catalogue des firmwares %1 est refusé : %2.</translation>
    </message>
    <message>
        <source>The catalogue of device updates is missing</source>
        <translation>Le catalogue des mises à jour des appareils est absent</translation>
    </message>
</context>
<context>
    <name>DiskDownloader</name>
    <message>
        <source>another file is in its place</source>
        <translation>un autre fichier est à sa place</translation>
    </message>
</context>
<context>
    <name>DiskGuard</name>
    <message>
        <source>The transmitter is no longer connected (%1 is missing).</source>
        <translation>L&apos;émetteur n&apos;est plus connecté (%1 est introuvable).</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name the same model.</source>
        <translation>Le disque %1 n&apos;est pas l&apos;émetteur pour lequel cet assistant a été ouvert : son %2 n&apos;indique pas le même modèle.</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter may no longer be mounted there.</source>
        <translation>Le disque %1 n&apos;est pas l&apos;émetteur pour lequel cet assistant a été ouvert : il n&apos;a pas de %2. L&apos;émetteur n&apos;y est peut-être plus monté.</translation>
    </message>
    <message>
        <source>The disk at %1 is no longer the one that was there before.</source>
        <translation>Le disque dans %1 n&apos;est plus celui qui s&apos;y trouvait auparavant.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected or replaced.</source>
        <translation>L&apos;émetteur a été déconnecté ou remplacé.</translation>
    </message>
    <message>
        <source>Another transmitter is connected at %1 in place of the one this step was started for.</source>
        <translation>Un autre émetteur est connecté à %1 à la place de celui pour lequel cette étape a été commencée.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk is no longer mounted at %1: nothing of it is there now.</source>
        <translation>Le disque de l&apos;émetteur n&apos;est plus monté à %1 : rien de lui ne s&apos;y trouve maintenant.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected.</source>
        <translation>L&apos;émetteur a été déconnecté.</translation>
    </message>
    <message>
        <source>The transmitter was replaced: another transmitter&apos;s disk is at %1 now.</source>
        <translation>L&apos;émetteur a été remplacé : le disque d&apos;un autre émetteur est maintenant à %1.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk was unmounted: it was taken off %1 while the step ran.</source>
        <translation>Le disque de l&apos;émetteur a été démonté : il a été retiré de %1 pendant l&apos;étape.</translation>
    </message>
    <message>
        <source>The disk that is at %1 now was not written to.</source>
        <translation>Rien n&apos;a été écrit sur le disque qui est maintenant à %1.</translation>
    </message>
    <message>
        <source>No transmitter is at %1 now, and no other disk was written to.</source>
        <translation>Aucun émetteur n&apos;est maintenant à %1, et rien n&apos;a été écrit sur un autre disque.</translation>
    </message>
</context>
<context>
    <name>DownloadLimits</name>
    <message>
        <source>The answer from %1 is larger than %2 bytes and is refused.</source>
        <translation>La réponse de %1 dépasse %2 octets et est refusée.</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>the file is larger than the disk can hold</source>
        <translation>le fichier est plus grand que ce que le disque peut contenir</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>le disque est en lecture seule</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>un dossier occupe sa place</translation>
    </message>
    <message>
        <source>a file stands where a folder of its path should be</source>
        <translation>un fichier se trouve là où un dossier de son chemin devrait être</translation>
    </message>
    <message>
        <source>it or its folder does not exist</source>
        <translation>lui ou son dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>the disk could not be read or written; check its connection</source>
        <translation>le disque n&apos;a pas pu être lu ou écrit ; vérifiez sa connexion</translation>
    </message>
</context>
<context>
    <name>FileReplace</name>
    <message>
        <source>a symbolic link is in its place</source>
        <translation>un lien symbolique occupe sa place</translation>
    </message>
    <message>
        <source>another file is in its place</source>
        <translation>un autre fichier occupe sa place</translation>
    </message>
</context>
<context>
    <name>GPSMaps</name>
    <message>
        <source>roadmap</source>
        <translation>plan</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>satellite</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>relief</translation>
    </message>
    <message>
        <source>hybrid</source>
        <translation>hybride</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Routes</translation>
    </message>
    <message>
        <source>AerialWithLabels</source>
        <translation>Aérienne avec légendes</translation>
    </message>
    <message>
        <source>No address of the %1 map service: set &quot;Maps-%1-Url&quot; in config.jsn or %2_URL.</source>
        <translation>Aucune adresse du service de cartes %1 : définissez &quot;Maps-%1-Url&quot; dans config.jsn ou %2_URL.</translation>
    </message>
    <message>
        <source>No API key of the %1 map service: set &quot;Maps-%1-Key&quot; in config.jsn or %2_KEY.</source>
        <translation>Aucune clé d&apos;API du service de cartes %1 : définissez &quot;Maps-%1-Key&quot; dans config.jsn ou %2_KEY.</translation>
    </message>
    <message>
        <source>Error saving maps cache</source>
        <translation>Erreur lors de l&apos;enregistrement du cache des cartes</translation>
    </message>
</context>
<context>
    <name>GpsParameterNames</name>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satellites</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Ground Speed</source>
        <translation>Vitesse sol</translation>
    </message>
    <message>
        <source>Vertical Speed</source>
        <translation>Vitesse verticale</translation>
    </message>
    <message>
        <source>Magnetic Variation</source>
        <translation>Déclinaison magnétique</translation>
    </message>
    <message>
        <source>Horizontal Accuracy</source>
        <translation>Précision horizontale</translation>
    </message>
    <message>
        <source>Vertical Accuracy</source>
        <translation>Précision verticale</translation>
    </message>
</context>
<context>
    <name>HeldFolder</name>
    <message>
        <source>the path passes through a symbolic link</source>
        <translation>le chemin passe par un lien symbolique</translation>
    </message>
    <message>
        <source>the name is absolute or leads out of its folder</source>
        <translation>le nom est absolu ou sort de son dossier</translation>
    </message>
    <message>
        <source>something else was put at its name meanwhile</source>
        <translation>autre chose a été mis à sa place entre-temps</translation>
    </message>
    <message>
        <source>the path leads onto another disk or out of its folder</source>
        <translation>le chemin mène sur un autre disque ou hors de son dossier</translation>
    </message>
    <message>
        <source>a pipe, a socket or a device stands where a file should be</source>
        <translation>un tube, un socket ou un périphérique se trouve là où devrait être un fichier</translation>
    </message>
    <message>
        <source>this system cannot open files confined to the transmitter&apos;s folder (openat2 is missing: Linux 5.6 or later is needed, and a sandbox must allow it)</source>
        <translation>ce système ne peut pas ouvrir de fichiers confinés au dossier de l’émetteur (openat2 manque : Linux 5.6 ou plus récent est nécessaire, et un bac à sable doit l’autoriser)</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>KMLWriter</name>
    <message>
        <source>No coordinate parameters chosen</source>
        <translation>Aucun paramètre de coordonnées choisi</translation>
    </message>
    <message>
        <source>The longitude parameter has no samples</source>
        <translation>Le paramètre de longitude n&apos;a aucune valeur</translation>
    </message>
    <message>
        <source>The latitude parameter has no samples</source>
        <translation>Le paramètre de latitude n&apos;a aucune valeur</translation>
    </message>
    <message>
        <source>GPS tracklog</source>
        <translation>Trace GPS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Départ</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Atterrissage</translation>
    </message>
</context>
<context>
    <name>KVLLogLoader</name>
    <message>
        <source>the attribute id &quot;%1&quot; is no parameter number</source>
        <translation>l&apos;identifiant d&apos;attribut &quot;%1&quot; n&apos;est pas un numéro de paramètre</translation>
    </message>
    <message>
        <source>the attribute id %1 repeats</source>
        <translation>l&apos;identifiant d&apos;attribut %1 se répète</translation>
    </message>
    <message>
        <source>not readable as XML (%1)</source>
        <translation>illisible en tant que XML (%1)</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>not a native log row</source>
        <translation>pas une ligne de journal natif</translation>
    </message>
    <message>
        <source>the time %1 lies outside any log</source>
        <translation>le temps %1 est en dehors de tout journal</translation>
    </message>
    <message>
        <source>%1 decimal places lie outside 0 to %2</source>
        <translation>%1 décimales sont en dehors de 0 à %2</translation>
    </message>
    <message>
        <source>the sample type %1 lies outside %2 to %3</source>
        <translation>le type de valeur %1 est en dehors de %2 à %3</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>the time %1 lies too far from the log&apos;s other times</source>
        <translation>le temps %1 est trop éloigné des autres temps du journal</translation>
    </message>
</context>
<context>
    <name>LogRemover</name>
    <message>
        <source>Deleting %1 was cancelled: it stays on the transmitter as it was.</source>
        <translation>La suppression de %1 a été annulée : il reste tel quel sur l&apos;émetteur.</translation>
    </message>
    <message>
        <source>Deleting %1 was cancelled: only %2 were deleted, the rest stays on the transmitter.</source>
        <translation>La suppression de %1 a été annulée : seuls %2 ont été supprimés, le reste demeure sur l&apos;émetteur.</translation>
    </message>
    <message>
        <source>something else was put in it meanwhile</source>
        <translation>autre chose y a été mis entre-temps</translation>
    </message>
    <message>
        <source>%1 was deleted from the transmitter that was at %2 when the step began.</source>
        <translation>%1 a été supprimé de l&apos;émetteur qui était à %2 quand l&apos;étape a commencé.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 reste tel quel sur l&apos;émetteur qui était à %2 quand l&apos;étape a commencé.</translation>
    </message>
    <message>
        <source>Of %1, only %2 were deleted from the transmitter that was at %3 when the step began.</source>
        <translation>De %1, seuls %2 ont été supprimés de l&apos;émetteur qui était à %3 quand l&apos;étape a commencé.</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Fin de l&apos;application</translation>
    </message>
</context>
<context>
    <name>LuaApp</name>
    <message>
        <source>The app &quot;%1&quot; cannot be installed: %2.</source>
        <translation>L&apos;application « %1 » ne peut pas être installée : %2.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Voltrim</source>
        <translation>Voltrim</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Configuration...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Ouvre la boîte de dialogue de configuration</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Quitte l&apos;application</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Ouvrir un fichier journal</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Choisit et ouvre un fichier journal</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Réinitialiser les barres d&apos;outils</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Rétablit l&apos;état par défaut des barres d&apos;outils</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Enregistrer la disposition</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Charger une disposition</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Exporter la disposition...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Exporte la disposition actuelle dans un fichier</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Importer une disposition...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importe une disposition depuis un fichier</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Mise à jour des appareils</translation>
    </message>
    <message>
        <source>Quomax</source>
        <translation>Quomax</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Fermer le fichier journal</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Sommaire de l&apos;aide</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Journal des modifications</translation>
    </message>
    <message>
        <source>Corvex Grand Emulator</source>
        <translation>Émulateur Corvex Grand</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/pause</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Augmenter la vitesse</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Diminuer la vitesse</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Vitesse normale</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Pas suivant</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Pas précédent</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Démarrer l&apos;enregistrement en temps réel</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Import Poslog</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exporter le fichier journal</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Assistant de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Voltrim Update</source>
        <translation>Mise à jour de Voltrim</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Erreur lors de la création des données utilisateur</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Commandes d&apos;enregistrement de la télémesure</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Démarrer la télémesure en temps réel</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Mettre en pause la télémesure en temps réel</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Arrêter la télémesure en temps réel</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Commandes de lecture de la télémesure</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Position dans le temps</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Démarrer/mettre en pause la lecture</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Arrêter la lecture</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</source>
        <translation>&lt;b&gt;Impossible de charger le fichier journal :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>Open ZARN Corvex log file</source>
        <translation>Ouvrir un fichier journal ZARN Corvex</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Erreur de disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Impossible de charger la disposition du modèle :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Chargement de la disposition par défaut...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;Erreur d&apos;écriture sur le disque</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Enregistrer comme fichier KML</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Erreur de capteur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier KML :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Le capteur n&apos;existe pas&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Erreur d&apos;export KML</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier KML :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Port série connecté</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Port série fermé</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Reconnecter</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer la session du modèle actuel :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Enregistrer la disposition sous</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importer une disposition</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer le fichier de disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;importer le fichier de disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;importer le fichier de disposition par défaut&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Configuration non chargée&lt;/b&gt;&lt;br&gt;&lt;br&gt;Réinitialisation...</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Erreur lors de la fermeture</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Impossible d&apos;enregistrer les données de l&apos;application</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Impossible d&apos;enregistrer la configuration</translation>
    </message>
    <message>
        <source>New version of Voltrim is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Une nouvelle version de Voltrim est disponible : &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Fermer le programme et télécharger la mise à jour ?</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Impossible de lancer l&apos;outil de mise à jour, veuillez mettre à jour manuellement.</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Erreur lors de la récupération des mises à jour des appareils</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Téléchargement des mises à jour des appareils : %1 %</translation>
    </message>
    <message>
        <source>You are using the latest version of Voltrim (%1)</source>
        <translation>Vous utilisez la dernière version de Voltrim (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Erreur de connexion</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Mise à jour non disponible : &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to open the page:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;ouvrir la page :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>index-en.html</source>
        <translation>index-fr.html</translation>
    </message>
    <message>
        <source>changelog-en.html</source>
        <translation>changelog-fr.html</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to start the emulator:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible de lancer l&apos;émulateur :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible de charger la disposition :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The serial port is closed: connect the USB serial adapter and choose its port at the right of the status bar.</source>
        <translation>Le port série est fermé : branchez l&apos;adaptateur série USB et choisissez son port à droite de la barre d&apos;état.</translation>
    </message>
    <message>
        <source>No Quomax terminal found: connect it to the USB serial adapter and choose the adapter&apos;s port at the right of the status bar.</source>
        <translation>Aucun terminal Quomax trouvé : branchez-le à l&apos;adaptateur série USB et choisissez le port de l&apos;adaptateur à droite de la barre d&apos;état.</translation>
    </message>
    <message>
        <source>No transmitter disk found: plug the transmitter in by USB and mount its disk.</source>
        <translation>Aucun disque d&apos;émetteur trouvé : branchez l&apos;émetteur en USB et montez son disque.</translation>
    </message>
    <message>
        <source>Log files (*.log *.kvl *.nmea *.txt);;All files (*)</source>
        <translation>Fichiers journaux (*.log *.kvl *.nmea *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files (*)</source>
        <translation>Fichiers KML (*.kml);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files (*)</source>
        <translation>Fichiers de données JSON (*.jsn);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message numerus="yes">
        <source>Unsaved logs</source>
        <translation>
            <numerusform>Journal non enregistré</numerusform>
            <numerusform>Journaux non enregistrés</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;This log is not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;It was downloaded from a device or recorded, and exists nowhere else. Save it before the program closes?</source>
        <translation>&lt;b&gt;Ce journal n&apos;est pas enregistré dans la bibliothèque :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Il a été téléchargé depuis un appareil ou enregistré, et n&apos;existe nulle part ailleurs. L&apos;enregistrer avant la fermeture du programme ?</translation>
    </message>
    <message numerus="yes">
        <source>&lt;b&gt;These %n logs are not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;They were downloaded from a device or recorded, and exist nowhere else. Save them before the program closes?</source>
        <translation>
            <numerusform>&lt;b&gt;%n journal n&apos;est pas enregistré dans la bibliothèque :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Il a été téléchargé depuis un appareil ou enregistré, et n&apos;existe nulle part ailleurs. L&apos;enregistrer avant la fermeture du programme ?</numerusform>
            <numerusform>&lt;b&gt;Ces %n journaux ne sont pas enregistrés dans la bibliothèque :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Ils ont été téléchargés depuis un appareil ou enregistrés, et n&apos;existent nulle part ailleurs. Les enregistrer avant la fermeture du programme ?</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved log</source>
        <translation>Journal non enregistré</translation>
    </message>
    <message>
        <source>The layout of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>La disposition du modèle « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Fermeture</translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <translation>Ne plus attendre</translation>
    </message>
    <message>
        <source>&lt;b&gt;Waiting for another program that is writing the library.&lt;/b&gt;&lt;br&gt;&lt;br&gt;These changes are stored once it lets go:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;En attente d’un autre programme qui écrit dans la bibliothèque.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Ces modifications sont enregistrées dès qu’il la libère :&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message numerus="yes">
        <source>The program was asked to end: it waits at most %n s, and the application log names each change not stored by then.</source>
        <translation>
            <numerusform>Il a été demandé au programme de se terminer : il attend au plus %n s, et le journal de l’application nomme chaque modification non enregistrée d’ici là.</numerusform>
            <numerusform>Il a été demandé au programme de se terminer : il attend au plus %n s, et le journal de l’application nomme chaque modification non enregistrée d’ici là.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not stored</source>
        <translation>Non enregistré</translation>
    </message>
    <message>
        <source>&lt;b&gt;The program no longer waits for these changes, which may not be stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;The application log names each one that was not stored.</source>
        <translation>&lt;b&gt;Le programme n’attend plus ces modifications, qui risquent de ne pas être enregistrées dans la bibliothèque :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Le journal de l’application nomme chacune de celles qui n’ont pas été enregistrées.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Not stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Non enregistré dans la bibliothèque :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is set up anew.</source>
        <translation>&lt;b&gt;Erreur lors du chargement de la bibliothèque&lt;/b&gt;&lt;br&gt;&lt;br&gt;Elle est recréée.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error updating the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;The library %1 could not be brought up to date: %2&lt;br&gt;&lt;br&gt;Sensor settings are not saved until it is.</source>
        <translation>&lt;b&gt;Erreur lors de la mise à jour de la bibliothèque&lt;/b&gt;&lt;br&gt;&lt;br&gt;La bibliothèque %1 n&apos;a pas pu être mise à jour : %2&lt;br&gt;&lt;br&gt;Les réglages des capteurs ne sont pas enregistrés tant qu&apos;elle ne l&apos;est pas.</translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the library</source>
        <translation>En attente d’un autre programme qui écrit dans la bibliothèque</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Backups viewer</source>
        <translation>Visionneuse de sauvegardes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Supprimer la sauvegarde</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Voulez-vous vraiment supprimer définitivement la sauvegarde ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Une erreur s&apos;est produite lors de la suppression de la sauvegarde.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Afficher les sauvegardes</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in the library.</source>
        <translation>Parcourir et supprimer les sauvegardes de l&apos;émetteur dans la bibliothèque.</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>ModelTableModel</name>
    <message>
        <source>Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Capture d&apos;écran</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Données du modèle</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Disposition</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Créé</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
</context>
<context>
    <name>MorChannel</name>
    <message>
        <source>Ch. </source>
        <translation>Can. </translation>
    </message>
</context>
<context>
    <name>MorItem</name>
    <message>
        <source>read failed</source>
        <translation>échec de lecture</translation>
    </message>
</context>
<context>
    <name>MorRoot</name>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Importer les réglages</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Exporter les réglages &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>MorlinkTableModel</name>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>échec de lecture</translation>
    </message>
</context>
<context>
    <name>NMEALogLoader</name>
    <message>
        <source>no sentence holds a valid GPS fix</source>
        <translation>aucune phrase ne contient de position GPS valide</translation>
    </message>
    <message>
        <source>no line is an NMEA sentence</source>
        <translation>aucune ligne n&apos;est une phrase NMEA</translation>
    </message>
    <message>
        <source>no NMEA sentence has a correct checksum</source>
        <translation>aucune phrase NMEA n&apos;a de somme de contrôle correcte</translation>
    </message>
</context>
<context>
    <name>NotAvailablePage</name>
    <message>
        <source>This task is not available in this version of Voltrim.</source>
        <translation>Cette tâche n&apos;est pas disponible dans cette version de Voltrim.</translation>
    </message>
</context>
<context>
    <name>ParamCycle</name>
    <message>
        <source>Morlink: Device disconnected</source>
        <translation>Morlink : appareil déconnecté</translation>
    </message>
    <message>
        <source>Morlink: Error reading device</source>
        <translation>Morlink : erreur de lecture de l&apos;appareil</translation>
    </message>
    <message>
        <source>Morlink: Error writing device</source>
        <translation>Morlink : erreur d&apos;écriture dans l&apos;appareil</translation>
    </message>
</context>
<context>
    <name>PoslogImporter</name>
    <message>
        <source>Download error</source>
        <translation>Erreur de téléchargement</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>Adaptateur USB introuvable</translation>
    </message>
    <message>
        <source>No Poslog module detected.</source>
        <translation>Aucun module Poslog détecté.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger did not deliver track %1 completely.</source>
        <translation>Erreur de téléchargement : l’enregistreur Poslog n’a pas fourni la trace %1 en entier.</translation>
    </message>
    <message>
        <source>Track %1 holds no valid GPS fix.</source>
        <translation>La trace %1 ne contient aucune position GPS valide.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger made no progress with track %1 for %2 seconds.</source>
        <translation>Erreur de téléchargement : l&apos;enregistreur Poslog n&apos;a pas progressé sur la trace %1 pendant %2 secondes.</translation>
    </message>
    <message>
        <source>Download error: track %1 was not downloaded completely. %2</source>
        <translation>Erreur de téléchargement : la trace %1 n&apos;a pas été téléchargée entièrement. %2</translation>
    </message>
    <message>
        <source>The list of tracks is out of date: the connection to the Poslog logger was set up anew since it was read.</source>
        <translation>La liste des traces n&apos;est plus à jour : la connexion à l&apos;enregistreur Poslog a été rétablie depuis sa lecture.</translation>
    </message>
    <message>
        <source>Not downloaded either: %1.</source>
        <translation>Non téléchargées non plus : %1.</translation>
    </message>
    <message>
        <source>Downloaded whole and kept: %1.</source>
        <translation>Téléchargées entièrement et conservées : %1.</translation>
    </message>
</context>
<context>
    <name>PoslogRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 élément</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n élément</numerusform>
            <numerusform>%n éléments</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgramLaunch</name>
    <message>
        <source>%1 is not installed: there is no such program in %2.</source>
        <translation>%1 n&apos;est pas installé : ce programme ne se trouve pas dans %2.</translation>
    </message>
    <message>
        <source>%1 is not a program that may be run.</source>
        <translation>%1 n&apos;est pas un programme exécutable.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Impossible de démarrer %1 : %2</translation>
    </message>
</context>
<context>
    <name>QMXManager</name>
    <message>
        <source>Recording %1 holds no samples.</source>
        <translation>L’enregistrement %1 ne contient aucune mesure.</translation>
    </message>
    <message>
        <source>The serial port was lost while recording %1 was read.</source>
        <translation>Le port série a été perdu pendant la lecture de l&apos;enregistrement %1.</translation>
    </message>
    <message>
        <source>The Quomax terminal did not deliver recording %1.</source>
        <translation>Le terminal Quomax n&apos;a pas fourni l&apos;enregistrement %1.</translation>
    </message>
</context>
<context>
    <name>QMXRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(%1 dossiers, %2 journaux)</translation>
    </message>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarme : %1</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Nouveau dossier]</translation>
    </message>
</context>
<context>
    <name>QuickViewWidget</name>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Une erreur s&apos;est produite lors du chargement des graphismes</translation>
    </message>
    <message>
        <source>Display error</source>
        <translation>Erreur d&apos;affichage</translation>
    </message>
    <message>
        <source>Latest values</source>
        <translation>Dernières valeurs</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Valeurs sous le curseur</translation>
    </message>
</context>
<context>
    <name>RefusedFiles</name>
    <message>
        <source>the update server gives no usable destination on the transmitter&apos;s disk for %1</source>
        <translation>le serveur de mises à jour ne donne aucune destination utilisable sur le disque de l&apos;émetteur pour %1</translation>
    </message>
    <message>
        <source>the update server gives no web address (http or https) for %1</source>
        <translation>le serveur de mises à jour ne donne aucune adresse web (http ou https) pour %1</translation>
    </message>
    <message>
        <source>the update server gives no valid size for %1</source>
        <translation>le serveur de mises à jour ne donne aucune taille valide pour %1</translation>
    </message>
    <message>
        <source>the update server gives no checksum for %1, so the file could not be verified</source>
        <translation>le serveur de mises à jour ne donne aucune somme de contrôle pour %1, le fichier n&apos;a donc pas pu être vérifié</translation>
    </message>
    <message>
        <source>its file &quot;%1&quot;</source>
        <translation>son fichier « %1 »</translation>
    </message>
    <message>
        <source>its file entry number %1</source>
        <translation>son entrée de fichier numéro %1</translation>
    </message>
    <message>
        <source>the update server does not say which update %1 belongs to</source>
        <translation>le serveur de mises à jour ne dit pas à quelle mise à jour appartient %1</translation>
    </message>
    <message>
        <source>the update server gives more than one entry for %1</source>
        <translation>le serveur de mises à jour donne plus d&apos;une entrée pour %1</translation>
    </message>
    <message>
        <source>the update server gives %1 a destination that the transmitter&apos;s disk cannot hold: %2</source>
        <translation>le serveur de mises à jour donne à %1 une destination que le disque de l&apos;émetteur ne peut pas contenir : %2</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your ZARN Corvex transmitter from backup.</source>
        <translation>Cet assistant vous guide dans la restauration de votre émetteur ZARN Corvex à partir d&apos;une sauvegarde.</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Votre émetteur a été restauré avec succès.</translation>
    </message>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Restaurer l&apos;émetteur</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Vous aide à restaurer votre émetteur à partir d&apos;une sauvegarde.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Voulez-vous vraiment annuler la restauration ?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Corvex</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Restauration de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Détails de la sauvegarde</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenu</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Choisissez votre fichier de sauvegarde :</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Choisissez la source de la sauvegarde :</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Fichier de sauvegarde</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>&lt;b&gt;This backup was made of another transmitter.&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is a backup of a %1, but the connected transmitter is a %2. Do you want to restore it anyway?</source>
        <translation>&lt;b&gt;Cette sauvegarde provient d&apos;un autre émetteur.&lt;/b&gt;&lt;br&gt;&lt;br&gt;C&apos;est une sauvegarde d&apos;un %1, mais l&apos;émetteur connecté est un %2. Voulez-vous quand même la restaurer ?</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Aucune sauvegarde sélectionnée</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Veuillez choisir une sauvegarde.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Aucun fichier sélectionné</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Veuillez choisir un fichier valide.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Fichier non valide</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Le fichier choisi n&apos;est pas une sauvegarde valide. Veuillez choisir une sauvegarde valide.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Impossible de créer le fichier &quot;%1&quot;. La restauration ne peut pas continuer.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Impossible d&apos;ouvrir la sauvegarde. Si le problème persiste, la sauvegarde est probablement endommagée.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Restauration impossible</translation>
    </message>
    <message>
        <source>Unable to write &quot;%1&quot; file.</source>
        <translation>Impossible d&apos;écrire le fichier &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>son nom n&apos;est pas en UTF-8 valide</translation>
    </message>
    <message>
        <source>it is a symbolic link, which is never written to the transmitter</source>
        <translation>c&apos;est un lien symbolique, qui n&apos;est jamais écrit sur l&apos;émetteur</translation>
    </message>
    <message>
        <source>the file %1 stands where a folder is needed</source>
        <translation>le fichier %1 se trouve là où un dossier est nécessaire</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>le dossier ne peut pas être créé</translation>
    </message>
    <message>
        <source>The backup could not be read from the library.</source>
        <translation>La sauvegarde n&apos;a pas pu être lue depuis la bibliothèque.</translation>
    </message>
    <message>
        <source>None of the backup&apos;s files was written to it.</source>
        <translation>Aucun des fichiers de la sauvegarde n&apos;y a été écrit.</translation>
    </message>
    <message>
        <source>All the backup&apos;s files were written to it before that.</source>
        <translation>Tous les fichiers de la sauvegarde y avaient été écrits auparavant.</translation>
    </message>
    <message>
        <source>Files written to the transmitter: %1 of the backup&apos;s %2; the others were not, and a file that was being written keeps its old content.</source>
        <translation>Fichiers écrits sur l&apos;émetteur : %1 sur les %2 de la sauvegarde ; les autres ne l&apos;ont pas été, et un fichier en cours d&apos;écriture garde son ancien contenu.</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Non connecté (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>The download of %1 does not match its SHA-1 digest.</source>
        <translation>Le téléchargement de %1 ne correspond pas à son empreinte SHA-1.</translation>
    </message>
    <message>
        <source>The download of %1 has no SHA-1 digest to be checked by, so it does not replace %2.</source>
        <translation>Le téléchargement de %1 n&apos;a pas d&apos;empreinte SHA-1 permettant de le vérifier ; il ne remplace donc pas %2.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;: %2.</source>
        <translation>Impossible d’enregistrer le fichier de sortie &apos;%1&apos; : %2.</translation>
    </message>
</context>
<context>
    <name>SerialComboBox</name>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1</source>
        <translation>Impossible d&apos;ouvrir le port série %1</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port is closed.</source>
        <translation>Morlink : impossible de lire l&apos;appareil, le port série est fermé.</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port was lost: %1</source>
        <translation>Morlink : impossible de lire l&apos;appareil, le port série a été perdu : %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed or unplugged.</source>
        <translation>Le port série %1 a été fermé ou débranché.</translation>
    </message>
    <message>
        <source>System message: %1</source>
        <translation>Message du système : %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed.</source>
        <translation>Le port série %1 a été fermé.</translation>
    </message>
</context>
<context>
    <name>ServerText</name>
    <message>
        <source>Shown in part: the text is longer than %1 bytes.</source>
        <translation>Affiché en partie : le texte dépasse %1 octets.</translation>
    </message>
    <message>
        <source>Shown in part: the text is longer than %1 characters.</source>
        <translation>Affiché en partie : le texte dépasse %1 caractères.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 paragraphs and lines.</source>
        <translation>Affiché en partie : le texte compte plus de %1 paragraphes et lignes.</translation>
    </message>
    <message>
        <source>Shown in part: a list has more than %1 items.</source>
        <translation>Affiché en partie : une liste compte plus de %1 éléments.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 pictures.</source>
        <translation>Affiché en partie : le texte compte plus de %1 images.</translation>
    </message>
    <message>
        <source>Shown in part: the text&apos;s elements nest more than %1 deep.</source>
        <translation>Affiché en partie : les éléments du texte sont imbriqués sur plus de %1 niveaux.</translation>
    </message>
    <message>
        <source>Marks past %1 on one character are left out.</source>
        <translation>Les signes combinés au-delà de %1 sur un même caractère sont omis.</translation>
    </message>
    <message>
        <source>Not shown: reading the text took longer than %1 s.</source>
        <translation>Non affiché : la lecture du texte a pris plus de %1 s.</translation>
    </message>
    <message>
        <source>Shown in part: the text changes its format more than %1 times; the rest is plain.</source>
        <translation>Affiché en partie : le texte change de format plus de %1 fois ; la suite est sans format.</translation>
    </message>
</context>
<context>
    <name>ServerTextReader</name>
    <message>
        <source>Not shown: %1 texts are waiting to be read.</source>
        <translation>Non affiché : %1 textes attendent d’être lus.</translation>
    </message>
</context>
<context>
    <name>SideFileWriter</name>
    <message>
        <source>The new copy is not open.</source>
        <translation>La nouvelle copie n&apos;est pas ouverte.</translation>
    </message>
</context>
<context>
    <name>StagedFiles</name>
    <message>
        <source>%1 has its new content, but its old content cannot be removed from beside it.</source>
        <translation>%1 a son nouveau contenu, mais son ancien contenu ne peut pas être supprimé à côté de lui.</translation>
    </message>
    <message>
        <source>The file %1 cannot be moved aside: %2.</source>
        <translation>Le fichier %1 ne peut pas être mis de côté : %2.</translation>
    </message>
    <message>
        <source>The new file %1 cannot take its name: %2.</source>
        <translation>Le nouveau fichier %1 ne peut pas prendre son nom : %2.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Synchroniser les fichiers journaux</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Voltrim.</source>
        <translation>Synchronise les fichiers journaux de l&apos;émetteur avec Voltrim.</translation>
    </message>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Synchronisation des journaux Corvex</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Voltrim.</source>
        <translation>Vos fichiers journaux ont bien été synchronisés avec Voltrim.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Synchronisation des journaux Corvex</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchroniser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Voulez-vous interrompre la synchronisation ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Émetteur déconnecté. La synchronisation est interrompue.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Aucun fichier journal sélectionné.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Sélectionnez au moins un fichier journal.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Supprimer le fichier journal</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Une erreur s&apos;est produite lors de la suppression du dossier.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Une erreur s&apos;est produite lors de la suppression du fichier journal.</translation>
    </message>
    <message>
        <source>Nothing was written to the transmitter.</source>
        <translation>Rien n&apos;a été écrit sur l&apos;émetteur.</translation>
    </message>
    <message>
        <source>None of the %1 logs was imported into the library.</source>
        <translation>Aucun des %1 journaux n&apos;a été importé dans la bibliothèque.</translation>
    </message>
    <message>
        <source>All %1 logs were imported into the library.</source>
        <translation>Les %1 journaux ont tous été importés dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Of the %1 logs, %2 were imported into the library and the others were not.</source>
        <translation>Sur les %1 journaux, %2 ont été importés dans la bibliothèque et les autres non.</translation>
    </message>
    <message>
        <source>Synchronization canceled</source>
        <translation>Synchronisation annulée</translation>
    </message>
    <message>
        <source>The log was not imported into the library.</source>
        <translation>Le journal n&apos;a pas été importé dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The log %1 was imported into the library.</source>
        <translation>Le journal %1 a été importé dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Of the %1 logs, only %2 was imported into the library; the others were not.</source>
        <translation>Sur les %1 journaux, seul %2 a été importé dans la bibliothèque ; les autres non.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder %1 and the logs in it from the transmitter? They cannot be brought back.</source>
        <translation>Voulez-vous vraiment supprimer de l&apos;émetteur le dossier %1 et les journaux qu&apos;il contient ? Ils ne pourront pas être récupérés.</translation>
    </message>
    <message>
        <source>Do you really want to delete %1 from the transmitter? It cannot be brought back.</source>
        <translation>Voulez-vous vraiment supprimer %1 de l&apos;émetteur ? Il ne pourra pas être récupéré.</translation>
    </message>
    <message>
        <source>Your log file %1 has been successfully synchronized with Voltrim.</source>
        <translation>Votre fichier journal %1 a bien été synchronisé avec Voltrim.</translation>
    </message>
    <message numerus="yes">
        <source>Your %n log files have been successfully synchronized with Voltrim:</source>
        <translation>
            <numerusform>Votre %n fichier journal a bien été synchronisé avec Voltrim :</numerusform>
            <numerusform>Vos %n fichiers journaux ont bien été synchronisés avec Voltrim :</numerusform>
        </translation>
    </message>
    <message>
        <source>and one more.</source>
        <translation>et un autre.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>et %n autre.</numerusform>
            <numerusform>et %n autres.</numerusform>
        </translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Le modèle « %1 » n’a pas été enregistré dans la bibliothèque.</translation>
    </message>
    <message>
        <source>There was nothing new to synchronize: the library holds these logs already.</source>
        <translation>Il n&apos;y avait rien de nouveau à synchroniser : la bibliothèque contient déjà ces journaux.</translation>
    </message>
    <message>
        <source>Unable to save the log file to the library</source>
        <translation>Impossible d&apos;enregistrer le fichier journal dans la bibliothèque</translation>
    </message>
    <message>
        <source>Deleting %1.</source>
        <translation>Suppression de %1.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Émetteur</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>Unable to load the log file</source>
        <translation>Impossible de charger le fichier journal</translation>
    </message>
    <message>
        <source>it is larger than any log</source>
        <translation>il est plus grand que tout journal</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Impossible d&apos;ouvrir le fichier journal</translation>
    </message>
    <message>
        <source>Unable to read the log file</source>
        <translation>Impossible de lire le fichier journal</translation>
    </message>
    <message>
        <source>The model could not be created in the library.</source>
        <translation>Le modèle n&apos;a pas pu être créé dans la bibliothèque.</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>only files ending in .log, .kvl, .nmea or .txt are logs</source>
        <translation>seuls les fichiers se terminant par .log, .kvl, .nmea ou .txt sont des journaux</translation>
    </message>
    <message>
        <source>the stored log data is missing or damaged</source>
        <translation>les données enregistrées du journal sont absentes ou endommagées</translation>
    </message>
    <message>
        <source>no reader for logs of kind %1</source>
        <translation>aucun lecteur pour les journaux de type %1</translation>
    </message>
    <message>
        <source>the log holds no samples</source>
        <translation>le journal ne contient aucune valeur</translation>
    </message>
</context>
<context>
    <name>TransmitterLogsModel</name>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Fichiers journaux</translation>
    </message>
    <message>
        <source>only the day folders and the log files of the Log folder can be deleted</source>
        <translation>seuls les dossiers des jours et les fichiers journaux du dossier Log peuvent être supprimés</translation>
    </message>
    <message>
        <source>%1 (in the library)</source>
        <translation>%1 (dans la bibliothèque)</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>ZARN Transmitter Wizard</source>
        <translation>Assistant d&apos;émetteur ZARN</translation>
    </message>
    <message>
        <source>The disk of %1 is no longer mounted, so the wizard cannot work on it. Plug the transmitter in again and open the wizard once it is listed.</source>
        <translation>Le disque de %1 n’est plus monté, l’assistant ne peut donc pas travailler dessus. Rebranchez l’émetteur et ouvrez l’assistant dès qu’il apparaît dans la liste.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected. Nothing is written to it until it is connected again.</source>
        <translation>L&apos;émetteur a été déconnecté. Rien n&apos;y est écrit tant qu&apos;il n&apos;est pas reconnecté.</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one, and what a step left on it is taken away when it is connected again.</source>
        <translation>Un autre émetteur du même modèle a été connecté à la place de celui sur lequel travaillait cet assistant, et l&apos;assistant a recommencé avec lui. Rien n&apos;est écrit sur le premier, et ce qu&apos;une étape y a laissé sera retiré dès qu&apos;il sera reconnecté.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one.</source>
        <translation>Un émetteur du même modèle a été connecté là où se trouvait celui sur lequel travaillait cet assistant. Rien ne les distingue, l&apos;assistant a donc recommencé avec lui comme avec un autre, et rien n&apos;est écrit sur le premier.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one. What a step left on the first one for these files stays there: %1</source>
        <translation>Un émetteur du même modèle a été connecté là où se trouvait celui sur lequel travaillait cet assistant. Rien ne les distingue, l&apos;assistant a donc recommencé avec lui comme avec un autre, et rien n&apos;est écrit sur le premier. Ce qu&apos;une étape a laissé sur le premier pour ces fichiers y reste : %1</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one.</source>
        <translation>Un autre émetteur du même modèle a été connecté à la place de celui sur lequel travaillait cet assistant, et l&apos;assistant a recommencé avec lui. Rien n&apos;est écrit sur le premier.</translation>
    </message>
</context>
<context>
    <name>TreeModel</name>
    <message>
        <source>The change of &quot;%1&quot; was not stored in the library.</source>
        <translation>La modification de « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The move of &quot;%1&quot; was not stored in the library.</source>
        <translation>Le déplacement de « %1 » n’a pas été enregistré dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The new entry &quot;%1&quot; was not stored in the library.</source>
        <translation>La nouvelle entrée « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The deletion of &quot;%1&quot; was not stored in the library.</source>
        <translation>La suppression de « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: %2.</source>
        <translation>La mise à jour « %1 » ne peut pas être installée : %2.</translation>
    </message>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: the update server gives no file for it.</source>
        <translation>La mise à jour « %1 » ne peut pas être installée : le serveur de mises à jour ne donne aucun fichier pour elle.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>Les réglages de votre émetteur seront sauvegardés à l&apos;étape suivante.

Nous vous recommandons vivement d&apos;effectuer cette étape. Si vous avez déjà sauvegardé vos réglages
ou ne souhaitez pas faire de sauvegarde, vous pouvez passer directement à la mise à jour.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Ignorer la sauvegarde</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Appareil détecté</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Recherche des mises à jour...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Aucune mise à jour trouvée pour votre appareil.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Mises à jour trouvées :</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Une erreur s&apos;est produite lors du téléchargement de la liste des mises à jour. Réessayez plus tard.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Message d&apos;erreur :</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>It replaces the definition this computer downloaded on %1.</source>
        <translation>Elle remplace la définition que cet ordinateur a téléchargée le %1.</translation>
    </message>
    <message>
        <source>This computer has no definition of device updates yet.</source>
        <translation>Cet ordinateur n&apos;a pas encore de définition des mises à jour des appareils.</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available. %2&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>Une nouvelle définition des mises à jour des appareils du &lt;b&gt;%1&lt;/b&gt; est disponible. %2&lt;br&gt;&lt;br&gt;Télécharger la définition ?</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Voulez-vous vraiment interrompre la mise à jour ?</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Mise à jour terminée.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Mise à jour annulée.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Corvex</translation>
    </message>
</context>
<context>
    <name>UpdateServer</name>
    <message>
        <source>Update server: %1 (the &quot;Update-Server&quot; setting in config.jsn)</source>
        <translation>Serveur de mises à jour : %1 (le réglage &quot;Update-Server&quot; dans config.jsn)</translation>
    </message>
</context>
<context>
    <name>UpdateType</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>Restaurer les valeurs par défaut</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Description du fichier</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Choisissez le type de mise à jour :</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Rien n&apos;est sélectionné</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Rien n&apos;a été sélectionné pour la mise à jour. Veuillez sélectionner au moins un élément.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The update file &quot;%1&quot; is not installed: %2.</source>
        <translation>Le fichier de mise à jour &quot;%1&quot; n&apos;est pas installé : %2.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exists. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Un dossier porte le même nom que le fichier &quot;%1&quot;. Ce dossier ne peut pas être supprimé automatiquement. Veuillez le supprimer manuellement et réessayer plus tard.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Le fichier &quot;%1&quot; est déjà à jour et valide.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Erreur de la mise à jour.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device: %2.</source>
        <translation>Impossible de créer le chemin &quot;%1&quot; sur l’appareil : %2.</translation>
    </message>
    <message>
        <source>None of the update&apos;s files was installed.</source>
        <translation>Aucun des fichiers de la mise à jour n&apos;a été installé.</translation>
    </message>
    <message>
        <source>All the update&apos;s files were installed on it before that.</source>
        <translation>Tous les fichiers de la mise à jour y avaient été installés auparavant.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, one was installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Sur les %1 fichiers de la mise à jour, un a été installé et les autres non ; un fichier en cours de téléchargement garde son ancienne copie.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, %2 were installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Sur les %1 fichiers de la mise à jour, %2 ont été installés et les autres non ; un fichier en cours de téléchargement garde son ancienne copie.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Mettez votre émetteur à jour vers la dernière version.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Mise à jour de l&apos;émetteur Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your ZARN Corvex transmitter.</source>
        <translation>Cet assistant vous guide dans la mise à jour de votre émetteur ZARN Corvex.</translation>
    </message>
    <message>
        <source>The update files have been successfully installed to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>Les fichiers de mise à jour ont été installés avec succès sur l&apos;émetteur. Veuillez le déconnecter de votre PC et le redémarrer.</translation>
    </message>
</context>
<context>
    <name>UpdatesDatabase</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 version %3</translation>
    </message>
    <message>
        <source>its table &quot;files&quot; is computed by the file</source>
        <translation>sa table &quot;files&quot; est calculée par le fichier</translation>
    </message>
    <message>
        <source>it holds the trigger &quot;%1&quot;, which runs statements of the file&apos;s own</source>
        <translation>il contient le déclencheur &quot;%1&quot;, qui exécute des instructions propres au fichier</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in it is computed by the file</source>
        <translation>&quot;%1&quot; qu&apos;il contient est calculé par le fichier</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; of its table &quot;files&quot; is computed by the file</source>
        <translation>la colonne &quot;%1&quot; de sa table &quot;files&quot; est calculée par le fichier</translation>
    </message>
    <message>
        <source>its index &quot;%1&quot; is computed by the file</source>
        <translation>son index &quot;%1&quot; est calculé par le fichier</translation>
    </message>
</context>
<context>
    <name>UpdatesModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Glissez un paramètre ici</translation>
    </message>
</context>
<context>
    <name>WidgetContainer</name>
    <message>
        <source>Model selection</source>
        <translation>Sélection du modèle</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>Carte GPS</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Télémesure disponible</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Explorateur d&apos;appareils</translation>
    </message>
    <message>
        <source>ZARN RSS reader</source>
        <translation>Lecteur RSS ZARN</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Valeurs actuelles</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Tableau de données</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Cadran</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Voltrim: Data Window</source>
        <translation>Voltrim : fenêtre de données</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Définir le type de fenêtre</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Ajouter une fenêtre horizontalement</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Ajouter une fenêtre verticalement</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Détacher la fenêtre</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Copier les propriétés de la fenêtre</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Coller les propriétés de la fenêtre</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Supprimer la fenêtre</translation>
    </message>
</context>
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Données</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Propriétés du tableau</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Période d&apos;échantillonnage :</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Interpoler les valeurs</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Lisse le tableau de données</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>N&apos;afficher que les données valides</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Seules les valeurs valides sont affichées. Une valeur non valide laisse la cellule vide.</translation>
    </message>
    <message>
        <source>Export to Excel...</source>
        <translation>Exporter vers Excel...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Options d&apos;export :</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Exporter en CSV...</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Menu du tableau de données</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Retirer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Save as Excel sheet</source>
        <translation>Enregistrer comme feuille Excel</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Enregistrer comme fichier CSV</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Export vers un fichier Excel...</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Export vers un fichier CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Excel Export Error</source>
        <translation>Erreur d&apos;export Excel</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export Excel file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier Excel :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Erreur d&apos;export CSV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier CSV :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The table ends before the log: it holds at most %1 rows. A longer sampling period takes in more of the log.</source>
        <translation>Le tableau s&apos;arrête avant la fin du journal : il contient au plus %1 lignes. Une période d&apos;échantillonnage plus longue couvre une plus grande partie du journal.</translation>
    </message>
    <message>
        <source>Excel files (*.xlsx);;All files (*)</source>
        <translation>Fichiers Excel (*.xlsx);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Fichiers CSV (*.csv);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Infos</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID : [%1:%2], version %3, matériel %4</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Appareils connectés</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Modifier les propriétés...</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Ouvrir la fenêtre de l&apos;appareil...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Ouvre la fenêtre des propriétés de l&apos;appareil</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Ouvre la fenêtre de l&apos;appareil</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Afficher tous les registres</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Affiche tous les registres de l&apos;appareil</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Actualiser les capteurs</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Actualise la liste des capteurs</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Retirer le capteur</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Automatic range</source>
        <translation>Plage automatique</translation>
    </message>
    <message>
        <source>Dial properties</source>
        <translation>Propriétés du cadran</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Plage manuelle : maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Plage manuelle : minimum</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Visualization menu</source>
        <translation>Menu d&apos;affichage</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Afficher la grille temporelle</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Réinitialiser l&apos;axe temporel</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Exporter l&apos;image...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propriétés...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Zoom automatique</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Show alarms (1 item)</source>
        <translation>Afficher les alarmes (1 élément)</translation>
    </message>
    <message numerus="yes">
        <source>Show alarms (%n items)</source>
        <translation>
            <numerusform>Afficher les alarmes (%n élément)</numerusform>
            <numerusform>Afficher les alarmes (%n éléments)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Exporter l&apos;image</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Réglages de l&apos;export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Image exportée&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Choisir le fichier...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Largeur de l&apos;image</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Hauteur de l&apos;image</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>Exporter une image PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Le fichier existe</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Le fichier existe déjà. L&apos;écraser ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save image:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer l&apos;image :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Choisir la couleur...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Remplir le graphique</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Propriétés de l&apos;axe [Y]</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Afficher la grille</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Affiche la grille sur l&apos;axe Y</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>Verrouiller l&apos;axe [Y]</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Protège la plage contre les modifications accidentelles</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Plage automatique</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Définit les unités affichées</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Plage manuelle : maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Plage manuelle : minimum</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>Convertir dans l&apos;unité</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Définir comme propriétés par défaut du capteur</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Propriétés du graphique : %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the default sensor properties&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Impossible d&apos;enregistrer les propriétés par défaut du capteur&lt;/b&gt;&lt;br&gt;La bibliothèque n&apos;a pas accepté la modification.</translation>
    </message>
    <message>
        <source>The defaults of the sensor &quot;%1&quot; were not stored in the library.</source>
        <translation>Les valeurs par défaut du capteur « %1 » n’ont pas été enregistrées dans la bibliothèque.</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Sensor param</source>
        <translation>Paramètre du capteur</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Exporter en KML...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Exporte le trajet GPS en KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Supprimer les capteurs</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Supprime la liste des capteurs</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Enregistrement en temps réel</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Démarre/arrête l&apos;enregistrement en temps réel</translation>
    </message>
    <message>
        <source>Unnamed sensor</source>
        <translation>Capteur sans nom</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>Paramètre %1</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>(1 item)</source>
        <translation>(1 élément)</translation>
    </message>
    <message numerus="yes">
        <source>(%n items)</source>
        <translation>
            <numerusform>(%n élément)</numerusform>
            <numerusform>(%n éléments)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Export to KML...</source>
        <translation>Exporter en KML...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Fournisseur de cartes</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Définit le fournisseur et le type de carte</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Vider le cache des cartes</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Fixes of the track beyond 85.05° north or south cannot be drawn on this map: %1 left out.</source>
        <translation>Les points du trajet au-delà de 85,05° nord ou sud ne peuvent pas être dessinés sur cette carte : %1 omis.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Propriétés de la carte</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Capteur de position</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Limiter le trajet affiché</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>N&apos;afficher que les derniers</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Couleur du trait</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Changer la couleur du trait</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Capteur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non défini</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>New model</source>
        <translation>Nouveau modèle</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nouveau dossier</translation>
    </message>
    <message>
        <source>Unable to rename</source>
        <translation>Impossible de renommer</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Nom du modèle :</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Nouveau modèle]</translation>
    </message>
    <message>
        <source>Unable to create the model</source>
        <translation>Impossible de créer le modèle</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Nom du dossier :</translation>
    </message>
    <message>
        <source>Unable to create the folder</source>
        <translation>Impossible de créer le dossier</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modèles</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Créer un modèle...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Modifier le modèle...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Supprimer le modèle</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Créer un dossier...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Supprimer le dossier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exporter le fichier journal</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Supprimer le fichier</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Supprimer vraiment le modèle et toutes ses données ?</translation>
    </message>
    <message>
        <source>Unable to delete the model</source>
        <translation>Impossible de supprimer le modèle</translation>
    </message>
    <message>
        <source>Unable to delete</source>
        <translation>Suppression impossible</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Supprimer vraiment le dossier et tout son contenu ?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Supprimer vraiment le fichier journal ?</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Enregistrer comme fichier journal</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;Le fichier journal n&apos;existe pas</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;Erreur d&apos;écriture sur le disque</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files (*)</source>
        <translation>Fichiers LOG (*.log);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Unable to move</source>
        <translation>Déplacement impossible</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Le modèle « %1 » n’a pas été enregistré dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The change of a model to &quot;%1&quot; was not stored in the library.</source>
        <translation>La modification d’un modèle en « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>The deletion of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>La suppression du modèle « %1 » n’a pas été enregistrée dans la bibliothèque.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;%1 ends in &quot;.%2&quot;, which names another format, but a log is written in Voltrim&apos;s own format. Choose a name ending in &quot;.log&quot;; the map&apos;s &quot;Export to KML...&quot; writes KML files.</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter le fichier journal&lt;/b&gt;&lt;br&gt;%1 se termine par « .%2 », qui désigne un autre format, mais un journal est écrit dans le format propre à Voltrim. Choisissez un nom se terminant par « .log » ; « Exporter en KML... » de la carte écrit les fichiers KML.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library is not available&lt;/b&gt;&lt;br&gt;Its file, data.sqlite, could not be read when Voltrim started.</source>
        <translation>&lt;b&gt;La bibliothèque n&apos;est pas disponible&lt;/b&gt;&lt;br&gt;Son fichier, data.sqlite, n&apos;a pas pu être lu au démarrage de Voltrim.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;La bibliothèque n&apos;a pas accepté la modification.</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkConfig</name>
    <message>
        <source>The file was made for another kind of device.</source>
        <translation>Le fichier a été créé pour un autre type d&apos;appareil.</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>The file holds no device configuration, or a damaged one.</source>
        <translation>Le fichier ne contient aucune configuration d&apos;appareil, ou une configuration endommagée.</translation>
    </message>
    <message>
        <source>The device&apos;s definition names no device kind.</source>
        <translation>La définition de l&apos;appareil n&apos;indique aucun type d&apos;appareil.</translation>
    </message>
    <message>
        <source>Writing the file failed; a file of that name stays as it was.</source>
        <translation>L&apos;écriture du fichier a échoué ; un fichier de ce nom reste tel qu&apos;il était.</translation>
    </message>
    <message>
        <source>The file is not a JSON document.</source>
        <translation>Le fichier n&apos;est pas un document JSON.</translation>
    </message>
    <message>
        <source>Morlink Device Properties</source>
        <translation>Propriétés de l&apos;appareil Morlink</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Erreur lors du chargement du fichier de configuration de l&apos;appareil : %1</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Erreur de l&apos;appareil</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informations sur l&apos;appareil</translation>
    </message>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Veuillez mettre à jour votre appareil &lt;ul&gt;&lt;li&gt;%1 version %2.%3 &lt;i&gt;(requise : %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink for export</source>
        <translation>Exporter les réglages Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;exporter la configuration&lt;br&gt; de l&apos;appareil dans un fichier :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink exported data</source>
        <translation>Ouvrir des données Morlink exportées</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossible d&apos;importer la configuration&lt;br&gt; de l&apos;appareil depuis un fichier :&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Canal %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;The configuration pages cannot be shown.&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossible d&apos;afficher les pages de configuration.&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>%1 :: Morlink</source>
        <translation>%1 :: Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execute command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Exécuter la commande ?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Erreur lors de l&apos;exécution de la commande</translation>
    </message>
    <message>
        <source>JSON files (*.jsn);;All files (*)</source>
        <translation>Fichiers JSON (*.jsn);;Tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkParams</name>
    <message>
        <source>Export settings to file...</source>
        <translation>Exporter les réglages dans un fichier...</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Importer les réglages depuis un fichier...</translation>
    </message>
    <message>
        <source>Morlink Device Properties: %1</source>
        <translation>Propriétés de l&apos;appareil Morlink : %1</translation>
    </message>
</context>
<context>
    <name>WidgetRSS</name>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;link rel=&apos;stylesheet&apos; type=&apos;text/css&apos; href=&apos;format.css&apos;&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;/td&gt; &lt;td width=&quot;300&quot;&gt;&lt;table&gt;&lt;h1 align=&quot;center&quot;&gt;%1&lt;/h1&gt;&lt;/table&gt;&lt;/td&gt;&lt;td&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;link rel=&apos;stylesheet&apos; type=&apos;text/css&apos; href=&apos;format.css&apos;&gt;&lt;/head&gt;&lt;body&gt;&lt;table width=&quot;100%&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;/td&gt; &lt;td width=&quot;300&quot;&gt;&lt;table&gt;&lt;h1 align=&quot;center&quot;&gt;%1&lt;/h1&gt;&lt;/table&gt;&lt;/td&gt;&lt;td&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>ZARN RSS</source>
        <translation>ZARN RSS</translation>
    </message>
    <message>
        <source>http://localhost/en/rss/</source>
        <translation>http://localhost/fr/rss/</translation>
    </message>
    <message>
        <source>The news could not be read. %1</source>
        <translation>Les nouvelles n&apos;ont pas pu être lues. %1</translation>
    </message>
    <message>
        <source>The server at %1 answered %2 %3.</source>
        <translation>Le serveur à %1 a répondu %2 %3.</translation>
    </message>
    <message>
        <source>Asking %1 failed: %2.</source>
        <translation>La demande à %1 a échoué : %2.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on more than %2 times.</source>
        <translation>Le serveur à %1 a redirigé les nouvelles plus de %2 fois.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on to %2, an address the reader does not follow.</source>
        <translation>Le serveur à %1 a redirigé les nouvelles vers %2, une adresse que le lecteur ne suit pas.</translation>
    </message>
    <message>
        <source>The answer from %1 is not a news feed. Line %3: %2</source>
        <translation>La réponse de %1 n&apos;est pas un flux de nouvelles. Ligne %3 : %2</translation>
    </message>
    <message>
        <source>The news feed at %1 holds no news.</source>
        <translation>Le flux de nouvelles à %1 ne contient aucune nouvelle.</translation>
    </message>
    <message>
        <source>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Détails&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;link rel=&apos;stylesheet&apos; type=&apos;text/css&apos; href=&apos;format.css&apos;&gt;&lt;/head&gt;&lt;body&gt;%1&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;link rel=&apos;stylesheet&apos; type=&apos;text/css&apos; href=&apos;format.css&apos;&gt;&lt;/head&gt;&lt;body&gt;%1&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetValuesQuick</name>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Retirer &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Tout retirer</translation>
    </message>
</context>
<context>
    <name>WorkerProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Afficher les détails</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Masquer les détails</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Annulé.</translation>
    </message>
    <message>
        <source>Connect the transmitter again, then go back to start again.</source>
        <translation>Reconnectez l&apos;émetteur, puis revenez en arrière pour recommencer.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arrêt en cours...</translation>
    </message>
    <message>
        <source>The wizard starts again with the transmitter connected now.</source>
        <translation>L&apos;assistant recommence avec l&apos;émetteur connecté maintenant.</translation>
    </message>
    <message>
        <source>Until that transmitter is connected again, what the task left on it for these files stays there: %1</source>
        <translation>Tant que cet émetteur n&apos;est pas reconnecté, ce que la tâche y a laissé pour ces fichiers y reste : %1</translation>
    </message>
    <message>
        <source>What the task left on that transmitter for these files stays there: %1. Nothing tells it from another transmitter, so it is not taken away when it is connected again.</source>
        <translation>Ce que la tâche a laissé sur cet émetteur pour ces fichiers y reste : %1. Rien ne le distingue d&apos;un autre émetteur, donc ce n&apos;est pas retiré quand il est reconnecté.</translation>
    </message>
    <message>
        <source>That transmitter was connected again, and what the task had left on it was taken away.</source>
        <translation>Cet émetteur a été reconnecté, et ce que la tâche y avait laissé a été retiré.</translation>
    </message>
    <message>
        <source>The transmitter is connected again: go back to start again.</source>
        <translation>L&apos;émetteur est de nouveau connecté : revenez en arrière pour recommencer.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Émetteur</translation>
    </message>
</context>
</TS>
