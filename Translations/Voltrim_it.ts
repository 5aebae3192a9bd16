<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Only http and https downloads are allowed: %1</source>
        <translation>Sono consentiti solo download http e https: %1</translation>
    </message>
    <message>
        <source>Unable to write the download of %1: %2</source>
        <translation>Impossibile scrivere il download di %1: %2</translation>
    </message>
    <message>
        <source>The download of %1 stopped: no data for %2 s.</source>
        <translation>Il download di %1 si è interrotto: nessun dato da %2 s.</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2 %3</source>
        <translation>Errore nel trasferimento di %1 - il server ha risposto: %2 %3</translation>
    </message>
</context>
<context>
    <name>AppInstall</name>
    <message>
        <source>The file &quot;%1&quot; of the app is not installed: %2.</source>
        <translation>Il file &quot;%1&quot; dell&apos;app non è installato: %2.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>La verifica dell&apos;hash del file &quot;%1&quot; non è riuscita.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Download interrotto.</translation>
    </message>
    <message>
        <source>%1 stays on the transmitter as it was: none of the files fetched for it were put in place.</source>
        <translation>%1 resta com&apos;era sul trasmettitore: nessuno dei file scaricati per essa è stato messo al suo posto.</translation>
    </message>
    <message>
        <source>%1 was not installed: none of the files fetched for it were put in place.</source>
        <translation>%1 non è stata installata: nessuno dei file scaricati per essa è stato messo al suo posto.</translation>
    </message>
    <message>
        <source>None of them is left on the transmitter.</source>
        <translation>Nessuno di essi è rimasto sul trasmettitore.</translation>
    </message>
    <message>
        <source>Nothing tells that transmitter from another, so they stay on it when it is connected again.</source>
        <translation>Nulla distingue quel trasmettitore da un altro, quindi vi restano quando viene ricollegato.</translation>
    </message>
    <message>
        <source>They are taken away once it is connected again.</source>
        <translation>Vengono rimossi non appena viene ricollegato.</translation>
    </message>
    <message>
        <source>%1 %2 was put on the transmitter that was at %3 when the step began.</source>
        <translation>%1 %2 è stata messa sul trasmettitore che era in %3 quando il passo è iniziato.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 resta com&apos;era sul trasmettitore che era in %2 quando il passo è iniziato.</translation>
    </message>
    <message>
        <source>%1 was not installed on the transmitter that was at %2 when the step began.</source>
        <translation>%1 non è stata installata sul trasmettitore che era in %2 quando il passo è iniziato.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestione app Lua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Gestione app Lua</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Corvex transmitter.</source>
        <translation>Gestisci le applicazioni Lua del tuo trasmettitore Corvex.</translation>
    </message>
</context>
<context>
    <name>AppRemover</name>
    <message>
        <source>Uninstalling %1 was cancelled: the files deleted until then are gone, the others stay on the transmitter.</source>
        <translation>La disinstallazione di %1 è stata annullata: i file eliminati fino ad allora non ci sono più, gli altri restano sulla trasmittente.</translation>
    </message>
    <message>
        <source>%1 cannot be deleted: %2.</source>
        <translation>%1 non può essere eliminato: %2.</translation>
    </message>
    <message>
        <source>%1 was removed from the transmitter that was at %2 when the step began.</source>
        <translation>%1 è stata rimossa dal trasmettitore che era in %2 quando il passo è iniziato.</translation>
    </message>
    <message>
        <source>The other files of %1 were removed from the transmitter that was at %2 when the step began.</source>
        <translation>Gli altri file di %1 sono stati rimossi dal trasmettitore che era in %2 quando il passo è iniziato.</translation>
    </message>
</context>
<context>
    <name>AppsListDelegate</name>
    <message>
        <source>Author: %1</source>
        <translation>Autore: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versione: %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Trasmettitori supportati:</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Install</source>
        <translation>Installa</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Disinstalla</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Mostra solo le installate</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Mostra solo le compatibili</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Mostra solo le aggiornabili</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>%1 applicazioni trovate.</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Caricamento delle app...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Aggiornamento: %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Installazione: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 è stata installata correttamente.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>Impossibile installare %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Rimozione: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 è stata disinstallata correttamente.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>Impossibile disinstallare %1.</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Si è verificato un errore durante il download dell&apos;elenco delle app Lua. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Messaggio di errore:</translation>
    </message>
    <message>
        <source>Uninstall %1? Its files are deleted from the transmitter.</source>
        <translation>Disinstallare %1? I suoi file vengono eliminati dal trasmettitore.</translation>
    </message>
    <message>
        <source>%1 was updated to version %2.</source>
        <translation>%1 è stata aggiornata alla versione %2.</translation>
    </message>
    <message>
        <source>%1 was installed.</source>
        <translation>%1 è stata installata.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Trasmittente</translation>
    </message>
    <message>
        <source>%1 was uninstalled.</source>
        <translation>%1 è stata disinstallata.</translation>
    </message>
</context>
<context>
    <name>ArchiveReader</name>
    <message>
        <source>the archive cannot reach the entry</source>
        <translation>l&apos;archivio non riesce a raggiungere la voce</translation>
    </message>
    <message>
        <source>the data cannot be read</source>
        <translation>i dati non possono essere letti</translation>
    </message>
    <message>
        <source>the data cannot be decompressed</source>
        <translation>i dati non possono essere decompressi</translation>
    </message>
    <message>
        <source>the data ends after %1 of its %2 bytes</source>
        <translation>i dati finiscono dopo %1 dei loro %2 byte</translation>
    </message>
    <message>
        <source>the data is damaged (CRC mismatch)</source>
        <translation>i dati sono danneggiati (CRC non corrispondente)</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Vuoi davvero annullare il backup?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library.</source>
        <translation>Non è stato possibile salvare il backup nella libreria.</translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; was not stored in the library.</source>
        <translation>Il backup «%1» non è stato salvato nella libreria.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Backup name</source>
        <translation>Nome del backup</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Salva il backup in un file</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Esegui backup</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Posizione del backup</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Contenuto del backup</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>File di backup</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Inserisci il nome del backup.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Backup troppo grande.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Backup di grandi dimensioni.</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>La posizione del file inserita non è valida.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Il nome del file inserito non è valido.</translation>
    </message>
    <message>
        <source>Save backup to the library</source>
        <translation>Salva il backup nella libreria</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. A backup in the library may take at most %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>La dimensione dei file selezionati supera %1. Un backup nella libreria può occupare al massimo %2. Deseleziona i file non necessari o salva il backup in un file.</translation>
    </message>
    <message>
        <source>The selected files take %1; backups kept in the library should stay under %2. Do you want to continue?</source>
        <translation>I file selezionati occupano %1; i backup conservati nella libreria dovrebbero restare sotto %2. Vuoi continuare?</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your ZARN Corvex transmitter.</source>
        <translation>Questa procedura guidata ti accompagna nel backup del tuo trasmettitore ZARN Corvex.</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>Il backup del trasmettitore è stato creato correttamente.</translation>
    </message>
    <message>
        <source>Transmitter Backup</source>
        <translation>Backup del trasmettitore</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Ti aiuta a creare un backup del trasmettitore.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimo</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Backup del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>Select backup type:</source>
        <translation>Seleziona il tipo di backup:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>&lt;b&gt;The transmitter&apos;s folders could not be read.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check the connection and try again.</source>
        <translation>&lt;b&gt;Impossibile leggere le cartelle del trasmettitore.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controlla il collegamento e riprova.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The selection holds no file.&lt;/b&gt;&lt;br&gt;&lt;br&gt;A backup of it would be empty. Select a file, or a folder that holds files.</source>
        <translation>&lt;b&gt;La selezione non contiene alcun file.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Il suo backup sarebbe vuoto. Seleziona un file o una cartella che contenga file.</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>The backup archive could not be written (%1), backup process will be aborted. Check the free space of the temporary folder %2 and try again.</source>
        <translation>Impossibile scrivere l&apos;archivio di backup (%1), il backup verrà interrotto. Controlla lo spazio libero nella cartella temporanea %2 e riprova.</translation>
    </message>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Impossibile creare il file di backup, il backup verrà interrotto. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Impossibile aprire il file</translation>
    </message>
    <message>
        <source>Unable to read the file</source>
        <translation>Impossibile leggere il file</translation>
    </message>
    <message>
        <source>zip error %1</source>
        <translation>errore zip %1</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Si è verificato un errore durante la creazione del file di backup</translation>
    </message>
    <message>
        <source>it lies outside the transmitter&apos;s disk</source>
        <translation>si trova fuori dal disco del trasmettitore</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>non può essere aperto</translation>
    </message>
    <message>
        <source>a file of that name exists already</source>
        <translation>esiste già un file con questo nome</translation>
    </message>
    <message>
        <source>The backup would hold no file, so nothing was stored.</source>
        <translation>Il backup non conterrebbe alcun file, quindi non è stato salvato nulla.</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library: its temporary file could not be read back.</source>
        <translation>Non è stato possibile salvare il backup nella libreria: il suo file temporaneo non è stato possibile rileggerlo.</translation>
    </message>
    <message>
        <source>No backup was stored, and nothing was written to the transmitter.</source>
        <translation>Nessun backup è stato salvato e nulla è stato scritto sul trasmettitore.</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Nome del backup</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Trasmettitore</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Data di creazione</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>The deletion of the backup &quot;%1&quot; was not stored in the library.</source>
        <translation>L’eliminazione del backup «%1» non è stata salvata nella libreria.</translation>
    </message>
</context>
<context>
    <name>DataTableExport</name>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>The table has %1 rows; a worksheet holds at most %2.</source>
        <translation>La tabella ha %1 righe; un foglio di lavoro ne contiene al massimo %2.</translation>
    </message>
    <message>
        <source>The table has %1 columns; a worksheet holds at most %2.</source>
        <translation>La tabella ha %1 colonne; un foglio di lavoro ne contiene al massimo %2.</translation>
    </message>
</context>
<context>
    <name>DataTableWorkbook</name>
    <message>
        <source>The workbook could not be written (zip error %1).</source>
        <translation>Impossibile scrivere la cartella di lavoro (errore zip %1).</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Other work of this program kept the library busy.</source>
        <translation>Altre attività di questo programma tenevano occupata la libreria.</translation>
    </message>
    <message>
        <source>The program ended before the change was written.</source>
        <translation>Il programma è terminato prima che la modifica fosse scritta.</translation>
    </message>
    <message>
        <source>The defaults of %1 were not stored in the library.</source>
        <translation>I valori predefiniti di %1 non sono stati salvati nella libreria.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; was not stored in the library.</source>
        <translation>Il log «%1» non è stato salvato nella libreria.</translation>
    </message>
    <message>
        <source>The library is set up anew</source>
        <translation>La libreria viene ricreata</translation>
    </message>
    <message>
        <source>The library could not carry out the change.</source>
        <translation>La libreria non ha potuto eseguire la modifica.</translation>
    </message>
    <message numerus="yes">
        <source>Another program is writing the library: this program waited %n s for it to finish, in vain. Close the other program and try again.</source>
        <translation>
            <numerusform>Un altro programma sta scrivendo nella libreria: questo programma ha atteso invano %n s che finisse. Chiudi l&apos;altro programma e riprova.</numerusform>
            <numerusform>Un altro programma sta scrivendo nella libreria: questo programma ha atteso invano %n s che finisse. Chiudi l&apos;altro programma e riprova.</numerusform>
        </translation>
    </message>
    <message>
        <source>The disk that holds the library is full.</source>
        <translation>Il disco che contiene la libreria è pieno.</translation>
    </message>
    <message>
        <source>The library cannot be written: its file or its folder is read-only.</source>
        <translation>Non è possibile scrivere nella libreria: il suo file o la sua cartella è di sola lettura.</translation>
    </message>
    <message>
        <source>The library&apos;s file is damaged.</source>
        <translation>Il file della libreria è danneggiato.</translation>
    </message>
    <message>
        <source>The disk that holds the library could not be read or written.</source>
        <translation>Non è stato possibile leggere o scrivere il disco che contiene la libreria.</translation>
    </message>
    <message>
        <source>The library&apos;s file could not be opened.</source>
        <translation>Non è stato possibile aprire il file della libreria.</translation>
    </message>
    <message>
        <source>The computer had not enough memory for the change.</source>
        <translation>Il computer non aveva memoria sufficiente per la modifica.</translation>
    </message>
    <message>
        <source>The change does not fit what the library holds.</source>
        <translation>La modifica non è compatibile con il contenuto della libreria.</translation>
    </message>
    <message>
        <source>The library refused the change (error %1).</source>
        <translation>La libreria ha rifiutato la modifica (errore %1).</translation>
    </message>
</context>
<context>
    <name>Destination</name>
    <message>
        <source>it names no file</source>
        <translation>non indica alcun file</translation>
    </message>
    <message>
        <source>it leads out of the disk&apos;s root, or holds an empty name, &quot;.&quot; or &quot;..&quot;</source>
        <translation>esce dalla radice del disco, oppure contiene un nome vuoto, &quot;.&quot; o &quot;..&quot;</translation>
    </message>
    <message>
        <source>a name in it holds one of the characters &lt; &gt; &quot; : \ | ? *, which the disk does not take</source>
        <translation>un nome al suo interno contiene uno dei caratteri &lt; &gt; &quot; : \ | ? *, che il disco non accetta</translation>
    </message>
    <message>
        <source>a name in it holds a control character, a line break or half a character</source>
        <translation>un nome al suo interno contiene un carattere di controllo, un a capo o mezzo carattere</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 characters</source>
        <translation>un nome al suo interno supera i %1 caratteri</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 bytes in UTF-8</source>
        <translation>un nome al suo interno supera i %1 byte in UTF-8</translation>
    </message>
    <message>
        <source>a name in it ends in a dot or a space, which the disk drops</source>
        <translation>un nome al suo interno termina con un punto o uno spazio, che il disco elimina</translation>
    </message>
    <message>
        <source>it is longer than %1 characters</source>
        <translation>supera i %1 caratteri</translation>
    </message>
</context>
<context>
    <name>DeviceRecordsDialog</name>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Carica</translation>
    </message>
    <message>
        <source>Partly imported</source>
        <translation>Importato in parte</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>Non importato</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Ricollega il dispositivo all&apos;adattatore USB.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Dispositivo rilevato</translation>
    </message>
    <message>
        <source>Error getting device info</source>
        <translation>Errore nella lettura delle informazioni del dispositivo</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Dispositivo scollegato</translation>
    </message>
    <message>
        <source>No firmware was chosen. Nothing was programmed.</source>
        <translation>Nessun firmware selezionato. Non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>The firmware image is empty or damaged. Nothing was programmed.</source>
        <translation>L&apos;immagine del firmware è vuota o danneggiata. Non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>The firmware is meant for another device. Nothing was programmed.</source>
        <translation>Il firmware è destinato a un altro dispositivo. Non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Impossibile aprire il file di aggiornamento.</translation>
    </message>
    <message>
        <source>Error while programming the device. Please start the update again.</source>
        <translation>Errore durante la programmazione del dispositivo. Avvia di nuovo l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Aggiornamento completato</translation>
    </message>
    <message>
        <source>The update was stopped before it finished. Please start the update again.</source>
        <translation>L&apos;aggiornamento è stato interrotto prima della fine. Avviare di nuovo l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader. Nothing was programmed.</source>
        <translation>Nessun dispositivo risponde nel suo bootloader. Non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</source>
        <translation>Connesso: ID = [%1:%2], versione firmware: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>The serial port was lost before programming began. Nothing was programmed.</source>
        <translation>La porta seriale è stata persa prima che iniziasse la programmazione. Non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>The device stopped answering before programming began. Nothing was programmed.</source>
        <translation>Il dispositivo ha smesso di rispondere prima che iniziasse la programmazione. Non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>The serial port was lost after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>La porta seriale è stata persa dopo che il dispositivo aveva confermato %1 record su %2: il suo firmware è incompleto. Avvia di nuovo l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Programming failed after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>La programmazione non è riuscita dopo che il dispositivo aveva confermato %1 record su %2: il suo firmware è incompleto. Avvia di nuovo l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Programming had not begun: nothing was programmed.</source>
        <translation>La programmazione non era iniziata: non è stato programmato nulla.</translation>
    </message>
    <message>
        <source>Update finished: the file %1 was programmed.</source>
        <translation>Aggiornamento completato: è stato programmato il file %1.</translation>
    </message>
    <message>
        <source>Update finished: %1 version %2 was programmed.</source>
        <translation>Aggiornamento completato: è stato programmato %1 versione %2.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Trascina un parametro</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Seleziona la porta di comunicazione</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>Porta COM</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Seleziona il joystick</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Usa il joystick</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Elimina la cache del programma</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Elimina i sensori in cache</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Elimina le mappe in cache</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Elimina gli aggiornamenti firmware in cache</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Cerca aggiornamenti all&apos;avvio</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Dispositivo: %1</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Prova (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>aperta</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>chiusa</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Nessuno</translation>
    </message>
    <message>
        <source>%1	Axes: %2</source>
        <translation>%1	Assi: %2</translation>
    </message>
    <message numerus="yes">
        <source>Cached maps: %n file(s) could not be deleted, such as %1.</source>
        <translation>
            <numerusform>Mappe in cache: %n file non è stato eliminato, ad esempio %1.</numerusform>
            <numerusform>Mappe in cache: %n file non sono stati eliminati, ad esempio %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cached firmware updates: %1.</source>
        <translation>Aggiornamenti firmware in cache: %1.</translation>
    </message>
    <message>
        <source>Delete cache (failed)</source>
        <translation>Elimina cache (non riuscito)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the cache:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile eliminare la cache:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Delete cache (deleted)</source>
        <translation>Elimina cache (eliminata)</translation>
    </message>
    <message>
        <source>The deletion of the sensor defaults was not stored in the library.</source>
        <translation>L’eliminazione dei valori predefiniti dei sensori non è stata salvata nella libreria.</translation>
    </message>
    <message>
        <source>Cached sensors: the library refused to delete them.</source>
        <translation>Sensori in cache: la libreria ha rifiutato di eliminarli.</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Modifica file di log</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Proprietà del log</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to change the log&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Impossibile modificare il log&lt;/b&gt;&lt;br&gt;La libreria non ha accettato la modifica.</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Proprietà dell&apos;esportazione KML</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Proprietà delle coordinate</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>Latitudine GPS</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>Longitudine GPS</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitudine</translation>
    </message>
</context>
<context>
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Seleziona il layout</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Seleziona un layout dall&apos;elenco</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Elimina layout</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Data: %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d/M/yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Creato il: %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Eliminare davvero il layout?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>Non è stato possibile eliminare il layout.</translation>
    </message>
    <message>
        <source>The deletion of the layout &quot;%1&quot; was not stored in the library.</source>
        <translation>L’eliminazione del layout «%1» non è stata salvata nella libreria.</translation>
    </message>
    <message>
        <source>The library holds no layout yet. Layout &gt; Save layout stores the window&apos;s layout under a name.</source>
        <translation>La libreria non contiene ancora alcun layout. Layout &gt; Salva layout salva il layout della finestra con un nome.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Suggerimento: seleziona prima un modello.</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Assegna modello e cartella</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Proprietà del log</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Save log file to the library</source>
        <translation>Salva il file di log nella libreria</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log&lt;/b&gt;&lt;br&gt;The library did not accept it.</source>
        <translation>&lt;b&gt;Impossibile salvare il log&lt;/b&gt;&lt;br&gt;La libreria non lo ha accettato.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>Assign model and folder</source>
        <translation>Assegna modello e cartella</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Suggerimento: seleziona prima un modello.</translation>
    </message>
    <message>
        <source>Save log files to the library</source>
        <translation>Salva i file di log nella libreria</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log %1&lt;/b&gt;&lt;br&gt;The library did not accept it. The logs before it are saved.</source>
        <translation>&lt;b&gt;Impossibile salvare il log %1&lt;/b&gt;&lt;br&gt;La libreria non lo ha accettato. I log precedenti sono salvati.</translation>
    </message>
</context>
<context>
    <name>DialogPoslog</name>
    <message>
        <source>No records found.</source>
        <translation>Nessuna registrazione trovata.</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Importazione Poslog</translation>
    </message>
    <message>
        <source>Poslog Importer Error</source>
        <translation>Errore dell&apos;importazione Poslog</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Poslog logger did not deliver the tracks (error %1). The open log is unchanged; check the connection and try again.</source>
        <translation>&lt;b&gt;Errore nel caricamento della registrazione&lt;/b&gt;&lt;br&gt;&lt;br&gt;Il logger Poslog non ha fornito le tracce (errore %1). Il log aperto è invariato; controlla il collegamento e riprova.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check that the Poslog logger is connected to the USB adapter and switched on, then choose Retry.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Controlla che il logger Poslog sia collegato all&apos;adattatore USB e acceso, poi scegli Riprova.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Riprova</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed. Once it is open again, the list of tracks is read anew.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;La porta seriale è chiusa. Appena sarà di nuovo aperta, l&apos;elenco delle tracce verrà riletto.</translation>
    </message>
</context>
<context>
    <name>DialogQuomax</name>
    <message>
        <source>Recordings</source>
        <translation>Registrazioni</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>File audio</translation>
    </message>
    <message>
        <source>Kestro screen</source>
        <translation>Schermo Kestro</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Quomax Error</source>
        <translation>Errore Quomax</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed: the recordings were not read. Once it is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Errore nel caricamento della registrazione&lt;/b&gt;&lt;br&gt;&lt;br&gt;La porta seriale è chiusa: le registrazioni non sono state lette. Appena sarà di nuovo aperta, le registrazioni del terminale verranno rilette.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported. Once the port is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Errore durante il caricamento della registrazione&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Nessuna registrazione è stata importata. Quando la porta sarà di nuovo aperta, le registrazioni del terminale verranno rilette.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported; check the connection and try again.</source>
        <translation>&lt;b&gt;Errore durante il caricamento della registrazione&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Nessuna registrazione è stata importata; controlla il collegamento e riprova.</translation>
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
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Nome del layout</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Inserisci il nome del layout</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Errore di layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare il layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The layout &quot;%1&quot; was not stored in the library.</source>
        <translation>Il layout «%1» non è stato salvato nella libreria.</translation>
    </message>
    <message>
        <source>Save layout to the library</source>
        <translation>Salva il layout nella libreria</translation>
    </message>
</context>
<context>
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Aggiornamento dispositivi</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Porta selezionata:</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Cancella testo</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Aggiornamento selezionato</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Dispositivo successivo...</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Seleziona un file...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Panoramica</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filtra i dispositivi con i caratteri jolly&lt;br/&gt;* - corrisponde a zero o più caratteri qualsiasi&lt;br/&gt;? - corrisponde a un singolo carattere qualsiasi&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Cancella il filtro</translation>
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
        <translation>Impostazione della modalità di aggiornamento</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Porta seriale chiusa</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Aggiornamento non trovato</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Apri file di aggiornamento</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>File binari (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>File di aggiornamento personalizzato. Premi &lt;b&gt;Aggiorna&lt;/b&gt; per avviare l&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Help &gt; Check for updates downloads it from the update server. Without it, a firmware file can be chosen once a device is connected.</source>
        <translation>Aiuto &gt; Verifica aggiornamenti lo scarica dal server degli aggiornamenti. Senza di esso, è possibile scegliere un file firmware una volta collegato un dispositivo.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader: connect the device, then choose the file again.</source>
        <translation>Nessun dispositivo risponde nel suo bootloader: collegate il dispositivo, poi scegliete di nuovo il file.</translation>
    </message>
    <message>
        <source>Update from a file</source>
        <translation>Aggiornamento da un file</translation>
    </message>
    <message>
        <source>&lt;b&gt;Program the file %1 into the connected device?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Connected device: %2.&lt;br&gt;&lt;br&gt;A firmware file does not say which device it is made for, so this cannot be checked. A file made for another device can leave this one unusable.</source>
        <translation>&lt;b&gt;Programmare il file %1 nel dispositivo collegato?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Dispositivo collegato: %2.&lt;br&gt;&lt;br&gt;Un file firmware non indica a quale dispositivo è destinato, quindi questo non può essere verificato. Un file per un altro dispositivo può rendere questo inutilizzabile.</translation>
    </message>
    <message>
        <source>The firmware catalogue %1 is refused: %2.</source>
        <translation>Il catalogo dei firmware %1 è rifiutato: %2.</translation>
    </message>
    <message>
        <source>The catalogue of device updates is missing</source>
        <translation>Il catalogo degli aggiornamenti dei dispositivi manca</translation>
    </message>
</context>
<context>
    <name>DiskDownloader</name>
    <message>
        <source>another file is in its place</source>
        <translation>al suo posto c&apos;è un altro file</translation>
    </message>
</context>
<context>
    <name>DiskGuard</name>
    <message>
        <source>The transmitter is no longer connected (%1 is missing).</source>
        <translation>Il trasmettitore non è più collegato (%1 non è presente).</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name the same model.</source>
        <translation>Il disco in %1 non è il trasmettitore per cui è stata aperta questa procedura guidata: il suo %2 non indica lo stesso modello.</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter may no longer be mounted there.</source>
        <translation>Il disco in %1 non è il trasmettitore per cui è stata aperta questa procedura guidata: non ha %2. Il trasmettitore potrebbe non essere più montato lì.</translation>
    </message>
    <message>
        <source>The disk at %1 is no longer the one that was there before.</source>
        <translation>Il disco in %1 non è più quello che c&apos;era prima.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected or replaced.</source>
        <translation>Il trasmettitore è stato scollegato o sostituito.</translation>
    </message>
    <message>
        <source>Another transmitter is connected at %1 in place of the one this step was started for.</source>
        <translation>In %1 è collegato un altro trasmettitore al posto di quello per cui è stato avviato questo passo.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk is no longer mounted at %1: nothing of it is there now.</source>
        <translation>Il disco del trasmettitore non è più montato in %1: ora lì non c&apos;è nulla di esso.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected.</source>
        <translation>Il trasmettitore è stato scollegato.</translation>
    </message>
    <message>
        <source>The transmitter was replaced: another transmitter&apos;s disk is at %1 now.</source>
        <translation>Il trasmettitore è stato sostituito: ora in %1 c&apos;è il disco di un altro trasmettitore.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk was unmounted: it was taken off %1 while the step ran.</source>
        <translation>Il disco del trasmettitore è stato smontato: è stato tolto da %1 mentre il passo era in corso.</translation>
    </message>
    <message>
        <source>The disk that is at %1 now was not written to.</source>
        <translation>Sul disco che ora è in %1 non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>No transmitter is at %1 now, and no other disk was written to.</source>
        <translation>Ora in %1 non c&apos;è alcun trasmettitore e su nessun altro disco è stato scritto nulla.</translation>
    </message>
</context>
<context>
    <name>DownloadLimits</name>
    <message>
        <source>The answer from %1 is larger than %2 bytes and is refused.</source>
        <translation>La risposta di %1 supera %2 byte ed è rifiutata.</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>the disk is full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message>
        <source>the file is larger than the disk can hold</source>
        <translation>il file è più grande di quanto il disco possa contenere</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>il disco è di sola lettura</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>al suo posto c&apos;è una cartella</translation>
    </message>
    <message>
        <source>a file stands where a folder of its path should be</source>
        <translation>un file si trova dove dovrebbe esserci una cartella del suo percorso</translation>
    </message>
    <message>
        <source>it or its folder does not exist</source>
        <translation>esso o la sua cartella non esiste</translation>
    </message>
    <message>
        <source>the disk could not be read or written; check its connection</source>
        <translation>il disco non può essere letto o scritto; controllare il collegamento</translation>
    </message>
</context>
<context>
    <name>FileReplace</name>
    <message>
        <source>a symbolic link is in its place</source>
        <translation>al suo posto c&apos;è un collegamento simbolico</translation>
    </message>
    <message>
        <source>another file is in its place</source>
        <translation>al suo posto c&apos;è un altro file</translation>
    </message>
</context>
<context>
    <name>GPSMaps</name>
    <message>
        <source>roadmap</source>
        <translation>stradale</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>satellite</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>rilievo</translation>
    </message>
    <message>
        <source>hybrid</source>
        <translation>ibrida</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Stradale</translation>
    </message>
    <message>
        <source>AerialWithLabels</source>
        <translation>Aerea con etichette</translation>
    </message>
    <message>
        <source>No address of the %1 map service: set &quot;Maps-%1-Url&quot; in config.jsn or %2_URL.</source>
        <translation>Manca l&apos;indirizzo del servizio di mappe %1: imposta &quot;Maps-%1-Url&quot; in config.jsn o %2_URL.</translation>
    </message>
    <message>
        <source>No API key of the %1 map service: set &quot;Maps-%1-Key&quot; in config.jsn or %2_KEY.</source>
        <translation>Manca la chiave API del servizio di mappe %1: imposta &quot;Maps-%1-Key&quot; in config.jsn o %2_KEY.</translation>
    </message>
    <message>
        <source>Error saving maps cache</source>
        <translation>Errore nel salvataggio della cache delle mappe</translation>
    </message>
</context>
<context>
    <name>GpsParameterNames</name>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitudine</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitudine</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satelliti</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitudine</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direzione</translation>
    </message>
    <message>
        <source>Ground Speed</source>
        <translation>Velocità al suolo</translation>
    </message>
    <message>
        <source>Vertical Speed</source>
        <translation>Velocità verticale</translation>
    </message>
    <message>
        <source>Magnetic Variation</source>
        <translation>Declinazione magnetica</translation>
    </message>
    <message>
        <source>Horizontal Accuracy</source>
        <translation>Precisione orizzontale</translation>
    </message>
    <message>
        <source>Vertical Accuracy</source>
        <translation>Precisione verticale</translation>
    </message>
</context>
<context>
    <name>HeldFolder</name>
    <message>
        <source>the path passes through a symbolic link</source>
        <translation>il percorso passa per un collegamento simbolico</translation>
    </message>
    <message>
        <source>the name is absolute or leads out of its folder</source>
        <translation>il nome è assoluto o esce dalla sua cartella</translation>
    </message>
    <message>
        <source>something else was put at its name meanwhile</source>
        <translation>nel frattempo è stato messo qualcos’altro al suo nome</translation>
    </message>
    <message>
        <source>the path leads onto another disk or out of its folder</source>
        <translation>il percorso porta su un altro disco o fuori dalla sua cartella</translation>
    </message>
    <message>
        <source>a pipe, a socket or a device stands where a file should be</source>
        <translation>dove dovrebbe esserci un file c’è una pipe, un socket o un dispositivo</translation>
    </message>
    <message>
        <source>this system cannot open files confined to the transmitter&apos;s folder (openat2 is missing: Linux 5.6 or later is needed, and a sandbox must allow it)</source>
        <translation>questo sistema non può aprire file confinati nella cartella della trasmittente (manca openat2: serve Linux 5.6 o successivo, e una sandbox deve consentirlo)</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>KMLWriter</name>
    <message>
        <source>No coordinate parameters chosen</source>
        <translation>Nessun parametro di coordinate selezionato</translation>
    </message>
    <message>
        <source>The longitude parameter has no samples</source>
        <translation>Il parametro di longitudine non ha campioni</translation>
    </message>
    <message>
        <source>The latitude parameter has no samples</source>
        <translation>Il parametro di latitudine non ha campioni</translation>
    </message>
    <message>
        <source>GPS tracklog</source>
        <translation>Traccia GPS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Partenza</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Atterraggio</translation>
    </message>
</context>
<context>
    <name>KVLLogLoader</name>
    <message>
        <source>the attribute id &quot;%1&quot; is no parameter number</source>
        <translation>l&apos;id di attributo &quot;%1&quot; non è un numero di parametro</translation>
    </message>
    <message>
        <source>the attribute id %1 repeats</source>
        <translation>l&apos;id di attributo %1 si ripete</translation>
    </message>
    <message>
        <source>not readable as XML (%1)</source>
        <translation>non leggibile come XML (%1)</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>line %1: %2</source>
        <translation>riga %1: %2</translation>
    </message>
    <message>
        <source>not a native log row</source>
        <translation>non è una riga di log nativo</translation>
    </message>
    <message>
        <source>the time %1 lies outside any log</source>
        <translation>il tempo %1 è al di fuori di qualsiasi log</translation>
    </message>
    <message>
        <source>%1 decimal places lie outside 0 to %2</source>
        <translation>%1 cifre decimali sono fuori dall&apos;intervallo da 0 a %2</translation>
    </message>
    <message>
        <source>the sample type %1 lies outside %2 to %3</source>
        <translation>il tipo di campione %1 è fuori dall&apos;intervallo da %2 a %3</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
    <message>
        <source>the time %1 lies too far from the log&apos;s other times</source>
        <translation>il tempo %1 è troppo lontano dagli altri tempi del log</translation>
    </message>
</context>
<context>
    <name>LogRemover</name>
    <message>
        <source>Deleting %1 was cancelled: it stays on the transmitter as it was.</source>
        <translation>L&apos;eliminazione di %1 è stata annullata: resta sulla trasmittente com&apos;era.</translation>
    </message>
    <message>
        <source>Deleting %1 was cancelled: only %2 were deleted, the rest stays on the transmitter.</source>
        <translation>L&apos;eliminazione di %1 è stata annullata: sono stati eliminati solo %2, il resto resta sulla trasmittente.</translation>
    </message>
    <message>
        <source>something else was put in it meanwhile</source>
        <translation>nel frattempo vi è stato messo qualcos’altro</translation>
    </message>
    <message>
        <source>%1 was deleted from the transmitter that was at %2 when the step began.</source>
        <translation>%1 è stato eliminato dal trasmettitore che era in %2 quando il passo è iniziato.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 resta com&apos;era sul trasmettitore che era in %2 quando il passo è iniziato.</translation>
    </message>
    <message>
        <source>Of %1, only %2 were deleted from the transmitter that was at %3 when the step began.</source>
        <translation>Di %1, solo %2 sono stati eliminati dal trasmettitore che era in %3 quando il passo è iniziato.</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Uscita dall&apos;applicazione</translation>
    </message>
</context>
<context>
    <name>LuaApp</name>
    <message>
        <source>The app &quot;%1&quot; cannot be installed: %2.</source>
        <translation>Impossibile installare l&apos;app &quot;%1&quot;: %2.</translation>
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
        <translation>File</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Riproduzione</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Strumenti</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aiuto</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Configurazione...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Apre la finestra di configurazione</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Chiude l&apos;applicazione</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Apri file di log</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Seleziona e apre un file di log</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Ripristina le barre degli strumenti</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Riporta le barre degli strumenti allo stato predefinito</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Salva layout</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Carica layout</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Esporta layout...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Esporta il layout attuale in un file</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Importa layout...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importa un layout da un file</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Aggiornamento dispositivi</translation>
    </message>
    <message>
        <source>Quomax</source>
        <translation>Quomax</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Chiudi file di log</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Sommario della guida</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Elenco delle modifiche</translation>
    </message>
    <message>
        <source>Corvex Grand Emulator</source>
        <translation>Emulatore Corvex Grand</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Cerca aggiornamenti</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Riproduci/pausa</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Aumenta la velocità</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Diminuisci la velocità</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Ripristina la velocità</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Passo successivo</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Passo precedente</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Avvia la registrazione in tempo reale</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Importazione Poslog</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Esporta file di log</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Procedura guidata del trasmettitore</translation>
    </message>
    <message>
        <source>Voltrim Update</source>
        <translation>Aggiornamento di Voltrim</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Errore nella creazione dei dati utente</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Comandi di registrazione della telemetria</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Avvia la telemetria in tempo reale</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Metti in pausa la telemetria in tempo reale</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Ferma la telemetria in tempo reale</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Comandi di riproduzione della telemetria</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Posizione nel tempo</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Avvia/metti in pausa la riproduzione</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Ferma la riproduzione</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</source>
        <translation>&lt;b&gt;Impossibile caricare il file di log:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>Open ZARN Corvex log file</source>
        <translation>Apri file di log ZARN Corvex</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Errore di layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Impossibile caricare il layout del modello:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Caricamento del layout predefinito...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;Errore di scrittura sul disco</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Salva come file KML</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Errore del sensore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file KML:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Il sensore non esiste&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Errore di esportazione KML</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file KML:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Porta seriale connessa</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Porta seriale chiusa</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Errore critico</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare la sessione del modello attuale:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Salva layout come</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importa layout</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare il file di layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile importare il file di layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Impossibile importare il file di layout predefinito&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Configurazione non caricata&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinizializzazione...</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Errore durante la chiusura</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Impossibile salvare i dati dell&apos;applicazione</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Impossibile salvare la configurazione</translation>
    </message>
    <message>
        <source>New version of Voltrim is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>È disponibile una nuova versione di Voltrim: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Chiudere il programma e scaricare l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Impossibile avviare il programma di aggiornamento, aggiorna manualmente.</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Errore nel recupero degli aggiornamenti dei dispositivi</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Download degli aggiornamenti dei dispositivi: %1%</translation>
    </message>
    <message>
        <source>You are using the latest version of Voltrim (%1)</source>
        <translation>Stai usando l&apos;ultima versione di Voltrim (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Errore di connessione</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Aggiornamento non disponibile: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to open the page:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile aprire la pagina:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>index-en.html</source>
        <translation>index-it.html</translation>
    </message>
    <message>
        <source>changelog-en.html</source>
        <translation>changelog-it.html</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to start the emulator:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile avviare l&apos;emulatore:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile caricare il layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The serial port is closed: connect the USB serial adapter and choose its port at the right of the status bar.</source>
        <translation>La porta seriale è chiusa: collegare l&apos;adattatore seriale USB e sceglierne la porta a destra della barra di stato.</translation>
    </message>
    <message>
        <source>No Quomax terminal found: connect it to the USB serial adapter and choose the adapter&apos;s port at the right of the status bar.</source>
        <translation>Nessun terminale Quomax trovato: collegarlo all&apos;adattatore seriale USB e scegliere la porta dell&apos;adattatore a destra della barra di stato.</translation>
    </message>
    <message>
        <source>No transmitter disk found: plug the transmitter in by USB and mount its disk.</source>
        <translation>Nessun disco del trasmettitore trovato: collegare il trasmettitore via USB e montarne il disco.</translation>
    </message>
    <message>
        <source>Log files (*.log *.kvl *.nmea *.txt);;All files (*)</source>
        <translation>File di log (*.log *.kvl *.nmea *.txt);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files (*)</source>
        <translation>File KML (*.kml);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files (*)</source>
        <translation>File di dati JSON (*.jsn);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d/M/yyyy hh:mm:ss</translation>
    </message>
    <message numerus="yes">
        <source>Unsaved logs</source>
        <translation>
            <numerusform>Log non salvato</numerusform>
            <numerusform>Log non salvati</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;This log is not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;It was downloaded from a device or recorded, and exists nowhere else. Save it before the program closes?</source>
        <translation>&lt;b&gt;Questo log non è salvato nella libreria:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;È stato scaricato da un dispositivo o registrato e non esiste altrove. Salvarlo prima di chiudere il programma?</translation>
    </message>
    <message numerus="yes">
        <source>&lt;b&gt;These %n logs are not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;They were downloaded from a device or recorded, and exist nowhere else. Save them before the program closes?</source>
        <translation>
            <numerusform>&lt;b&gt;%n log non è salvato nella libreria:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;È stato scaricato da un dispositivo o registrato e non esiste altrove. Salvarlo prima di chiudere il programma?</numerusform>
            <numerusform>&lt;b&gt;Questi %n log non sono salvati nella libreria:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Sono stati scaricati da un dispositivo o registrati e non esistono altrove. Salvarli prima di chiudere il programma?</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved log</source>
        <translation>Log non salvato</translation>
    </message>
    <message>
        <source>The layout of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>Il layout del modello «%1» non è stato salvato nella libreria.</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Chiusura</translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <translation>Smetti di attendere</translation>
    </message>
    <message>
        <source>&lt;b&gt;Waiting for another program that is writing the library.&lt;/b&gt;&lt;br&gt;&lt;br&gt;These changes are stored once it lets go:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;In attesa di un altro programma che sta scrivendo nella libreria.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Queste modifiche vengono salvate non appena la rilascia:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message numerus="yes">
        <source>The program was asked to end: it waits at most %n s, and the application log names each change not stored by then.</source>
        <translation>
            <numerusform>È stato chiesto al programma di terminare: attende al massimo %n s, e il log dell’applicazione indica ogni modifica non salvata entro allora.</numerusform>
            <numerusform>È stato chiesto al programma di terminare: attende al massimo %n s, e il log dell’applicazione indica ogni modifica non salvata entro allora.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not stored</source>
        <translation>Non salvato</translation>
    </message>
    <message>
        <source>&lt;b&gt;The program no longer waits for these changes, which may not be stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;The application log names each one that was not stored.</source>
        <translation>&lt;b&gt;Il programma non attende più queste modifiche, che potrebbero non essere salvate nella libreria:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Il log dell’applicazione indica ognuna di quelle non salvate.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Not stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Non salvato nella libreria:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is set up anew.</source>
        <translation>&lt;b&gt;Errore nel caricamento della libreria&lt;/b&gt;&lt;br&gt;&lt;br&gt;Viene ricreata.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error updating the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;The library %1 could not be brought up to date: %2&lt;br&gt;&lt;br&gt;Sensor settings are not saved until it is.</source>
        <translation>&lt;b&gt;Errore durante l&apos;aggiornamento della libreria&lt;/b&gt;&lt;br&gt;&lt;br&gt;Non è stato possibile aggiornare la libreria %1: %2&lt;br&gt;&lt;br&gt;Le impostazioni dei sensori non vengono salvate finché non lo è.</translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the library</source>
        <translation>In attesa di un altro programma che sta scrivendo nella libreria</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Backups viewer</source>
        <translation>Visualizzatore dei backup</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Elimina backup</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Vuoi davvero rimuovere definitivamente il backup?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Si è verificato un errore durante la rimozione del backup.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Visualizza i backup</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in the library.</source>
        <translation>Sfoglia e rimuovi i backup del trasmettitore nella libreria.</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Dettagli</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
</context>
<context>
    <name>ModelTableModel</name>
    <message>
        <source>Filename</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Schermata</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Dati del modello</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Creato</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificato</translation>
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
        <translation>lettura non riuscita</translation>
    </message>
</context>
<context>
    <name>MorRoot</name>
    <message>
        <source>Loading</source>
        <translation>Caricamento</translation>
    </message>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Importa impostazioni</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Esporta impostazioni &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>MorlinkTableModel</name>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>lettura non riuscita</translation>
    </message>
</context>
<context>
    <name>NMEALogLoader</name>
    <message>
        <source>no sentence holds a valid GPS fix</source>
        <translation>nessuna frase contiene una posizione GPS valida</translation>
    </message>
    <message>
        <source>no line is an NMEA sentence</source>
        <translation>nessuna riga è una frase NMEA</translation>
    </message>
    <message>
        <source>no NMEA sentence has a correct checksum</source>
        <translation>nessuna frase NMEA ha una somma di controllo corretta</translation>
    </message>
</context>
<context>
    <name>NotAvailablePage</name>
    <message>
        <source>This task is not available in this version of Voltrim.</source>
        <translation>Questa operazione non è disponibile in questa versione di Voltrim.</translation>
    </message>
</context>
<context>
    <name>ParamCycle</name>
    <message>
        <source>Morlink: Device disconnected</source>
        <translation>Morlink: dispositivo scollegato</translation>
    </message>
    <message>
        <source>Morlink: Error reading device</source>
        <translation>Morlink: errore di lettura del dispositivo</translation>
    </message>
    <message>
        <source>Morlink: Error writing device</source>
        <translation>Morlink: errore di scrittura nel dispositivo</translation>
    </message>
</context>
<context>
    <name>PoslogImporter</name>
    <message>
        <source>Download error</source>
        <translation>Errore di download</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>Adattatore USB non trovato</translation>
    </message>
    <message>
        <source>No Poslog module detected.</source>
        <translation>Nessun modulo Poslog rilevato.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger did not deliver track %1 completely.</source>
        <translation>Errore di download: il registratore Poslog non ha fornito la traccia %1 per intero.</translation>
    </message>
    <message>
        <source>Track %1 holds no valid GPS fix.</source>
        <translation>La traccia %1 non contiene alcuna posizione GPS valida.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger made no progress with track %1 for %2 seconds.</source>
        <translation>Errore di scaricamento: il logger Poslog non è andato avanti con la traccia %1 per %2 secondi.</translation>
    </message>
    <message>
        <source>Download error: track %1 was not downloaded completely. %2</source>
        <translation>Errore di scaricamento: la traccia %1 non è stata scaricata completamente. %2</translation>
    </message>
    <message>
        <source>The list of tracks is out of date: the connection to the Poslog logger was set up anew since it was read.</source>
        <translation>L&apos;elenco delle tracce non è aggiornato: il collegamento con il logger Poslog è stato ristabilito da quando è stato letto.</translation>
    </message>
    <message>
        <source>Not downloaded either: %1.</source>
        <translation>Non scaricate nemmeno: %1.</translation>
    </message>
    <message>
        <source>Downloaded whole and kept: %1.</source>
        <translation>Scaricate completamente e conservate: %1.</translation>
    </message>
</context>
<context>
    <name>PoslogRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 elemento</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n elemento</numerusform>
            <numerusform>%n elementi</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgramLaunch</name>
    <message>
        <source>%1 is not installed: there is no such program in %2.</source>
        <translation>%1 non è installato: in %2 non c&apos;è alcun programma con questo nome.</translation>
    </message>
    <message>
        <source>%1 is not a program that may be run.</source>
        <translation>%1 non è un programma eseguibile.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>Impossibile avviare %1: %2</translation>
    </message>
</context>
<context>
    <name>QMXManager</name>
    <message>
        <source>Recording %1 holds no samples.</source>
        <translation>La registrazione %1 non contiene alcun campione.</translation>
    </message>
    <message>
        <source>The serial port was lost while recording %1 was read.</source>
        <translation>La porta seriale è stata persa durante la lettura della registrazione %1.</translation>
    </message>
    <message>
        <source>The Quomax terminal did not deliver recording %1.</source>
        <translation>Il terminale Quomax non ha fornito la registrazione %1.</translation>
    </message>
</context>
<context>
    <name>QMXRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profilo</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(%1 cartelle, %2 log)</translation>
    </message>
    <message>
        <source>Alarm: %1</source>
        <translation>Allarme: %1</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Nuova cartella]</translation>
    </message>
</context>
<context>
    <name>QuickViewWidget</name>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Si è verificato un errore durante il caricamento della grafica</translation>
    </message>
    <message>
        <source>Display error</source>
        <translation>Errore di visualizzazione</translation>
    </message>
    <message>
        <source>Latest values</source>
        <translation>Ultimi valori</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Valori sotto il cursore</translation>
    </message>
</context>
<context>
    <name>RefusedFiles</name>
    <message>
        <source>the update server gives no usable destination on the transmitter&apos;s disk for %1</source>
        <translation>il server degli aggiornamenti non fornisce alcuna destinazione utilizzabile sul disco del trasmettitore per %1</translation>
    </message>
    <message>
        <source>the update server gives no web address (http or https) for %1</source>
        <translation>il server degli aggiornamenti non fornisce alcun indirizzo web (http o https) per %1</translation>
    </message>
    <message>
        <source>the update server gives no valid size for %1</source>
        <translation>il server degli aggiornamenti non fornisce alcuna dimensione valida per %1</translation>
    </message>
    <message>
        <source>the update server gives no checksum for %1, so the file could not be verified</source>
        <translation>il server degli aggiornamenti non fornisce alcun checksum per %1, quindi il file non ha potuto essere verificato</translation>
    </message>
    <message>
        <source>its file &quot;%1&quot;</source>
        <translation>il suo file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>its file entry number %1</source>
        <translation>la sua voce di file numero %1</translation>
    </message>
    <message>
        <source>the update server does not say which update %1 belongs to</source>
        <translation>il server degli aggiornamenti non indica a quale aggiornamento appartiene %1</translation>
    </message>
    <message>
        <source>the update server gives more than one entry for %1</source>
        <translation>il server degli aggiornamenti fornisce più di una voce per %1</translation>
    </message>
    <message>
        <source>the update server gives %1 a destination that the transmitter&apos;s disk cannot hold: %2</source>
        <translation>il server degli aggiornamenti assegna a %1 una destinazione che il disco del trasmettitore non può contenere: %2</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your ZARN Corvex transmitter from backup.</source>
        <translation>Questa procedura guidata ti accompagna nel ripristino del tuo trasmettitore ZARN Corvex da un backup.</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Il trasmettitore è stato ripristinato correttamente.</translation>
    </message>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Ripristina il trasmettitore</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Ti aiuta a ripristinare il trasmettitore da un backup.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Vuoi davvero annullare il ripristino?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Corvex</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Ripristino del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Dettagli del backup</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Contenuto</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Seleziona il file di backup:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Seleziona l&apos;origine del backup:</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>File di backup</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>&lt;b&gt;This backup was made of another transmitter.&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is a backup of a %1, but the connected transmitter is a %2. Do you want to restore it anyway?</source>
        <translation>&lt;b&gt;Questo backup proviene da un altro trasmettitore.&lt;/b&gt;&lt;br&gt;&lt;br&gt;È un backup di un %1, ma il trasmettitore collegato è un %2. Vuoi ripristinarlo comunque?</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Nessun backup selezionato</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Seleziona un backup.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Nessun file selezionato</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Seleziona un file valido.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>File non valido</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Il file selezionato non è un backup valido. Seleziona un backup valido.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Libreria</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Impossibile creare il file &quot;%1&quot;. Il ripristino non può proseguire.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Impossibile aprire il backup. Se il problema persiste, il backup è probabilmente danneggiato.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Si è verificato un errore imprevisto.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Impossibile ripristinare</translation>
    </message>
    <message>
        <source>Unable to write &quot;%1&quot; file.</source>
        <translation>Impossibile scrivere il file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>il suo nome non è UTF-8 valido</translation>
    </message>
    <message>
        <source>it is a symbolic link, which is never written to the transmitter</source>
        <translation>è un collegamento simbolico, che non viene mai scritto sul trasmettitore</translation>
    </message>
    <message>
        <source>the file %1 stands where a folder is needed</source>
        <translation>il file %1 si trova dove serve una cartella</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>la cartella non può essere creata</translation>
    </message>
    <message>
        <source>The backup could not be read from the library.</source>
        <translation>Non è stato possibile leggere il backup dalla libreria.</translation>
    </message>
    <message>
        <source>None of the backup&apos;s files was written to it.</source>
        <translation>Nessuno dei file del backup vi è stato scritto.</translation>
    </message>
    <message>
        <source>All the backup&apos;s files were written to it before that.</source>
        <translation>Tutti i file del backup vi erano stati scritti prima.</translation>
    </message>
    <message>
        <source>Files written to the transmitter: %1 of the backup&apos;s %2; the others were not, and a file that was being written keeps its old content.</source>
        <translation>File scritti sul trasmettitore: %1 dei %2 del backup; gli altri no, e un file che era in scrittura mantiene il suo contenuto precedente.</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Non collegato (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>The download of %1 does not match its SHA-1 digest.</source>
        <translation>Il download di %1 non corrisponde al suo digest SHA-1.</translation>
    </message>
    <message>
        <source>The download of %1 has no SHA-1 digest to be checked by, so it does not replace %2.</source>
        <translation>Il download di %1 non ha un digest SHA-1 con cui verificarlo, quindi non sostituisce %2.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;: %2.</source>
        <translation>Impossibile salvare il file di uscita &apos;%1&apos;: %2.</translation>
    </message>
</context>
<context>
    <name>SerialComboBox</name>
    <message>
        <source>None</source>
        <translation>Nessuna</translation>
    </message>
</context>
<context>
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1</source>
        <translation>Impossibile aprire la porta seriale %1</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port is closed.</source>
        <translation>Morlink: impossibile leggere il dispositivo, la porta seriale è chiusa.</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port was lost: %1</source>
        <translation>Morlink: impossibile leggere il dispositivo, la porta seriale è stata persa: %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed or unplugged.</source>
        <translation>La porta seriale %1 è stata chiusa o scollegata.</translation>
    </message>
    <message>
        <source>System message: %1</source>
        <translation>Messaggio del sistema: %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed.</source>
        <translation>La porta seriale %1 è stata chiusa.</translation>
    </message>
</context>
<context>
    <name>ServerText</name>
    <message>
        <source>Shown in part: the text is longer than %1 bytes.</source>
        <translation>Mostrato in parte: il testo supera i %1 byte.</translation>
    </message>
    <message>
        <source>Shown in part: the text is longer than %1 characters.</source>
        <translation>Mostrato in parte: il testo supera i %1 caratteri.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 paragraphs and lines.</source>
        <translation>Mostrato in parte: il testo ha più di %1 paragrafi e righe.</translation>
    </message>
    <message>
        <source>Shown in part: a list has more than %1 items.</source>
        <translation>Mostrato in parte: un elenco ha più di %1 voci.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 pictures.</source>
        <translation>Mostrato in parte: il testo ha più di %1 immagini.</translation>
    </message>
    <message>
        <source>Shown in part: the text&apos;s elements nest more than %1 deep.</source>
        <translation>Mostrato in parte: gli elementi del testo sono annidati per più di %1 livelli.</translation>
    </message>
    <message>
        <source>Marks past %1 on one character are left out.</source>
        <translation>I segni combinati oltre %1 su un carattere sono omessi.</translation>
    </message>
    <message>
        <source>Not shown: reading the text took longer than %1 s.</source>
        <translation>Non mostrato: la lettura del testo ha richiesto più di %1 s.</translation>
    </message>
    <message>
        <source>Shown in part: the text changes its format more than %1 times; the rest is plain.</source>
        <translation>Mostrato in parte: il testo cambia formato più di %1 volte; il resto è senza formato.</translation>
    </message>
</context>
<context>
    <name>ServerTextReader</name>
    <message>
        <source>Not shown: %1 texts are waiting to be read.</source>
        <translation>Non mostrato: %1 testi sono in attesa di essere letti.</translation>
    </message>
</context>
<context>
    <name>SideFileWriter</name>
    <message>
        <source>The new copy is not open.</source>
        <translation>La nuova copia non è aperta.</translation>
    </message>
</context>
<context>
    <name>StagedFiles</name>
    <message>
        <source>%1 has its new content, but its old content cannot be removed from beside it.</source>
        <translation>%1 ha il nuovo contenuto, ma il contenuto precedente accanto ad esso non può essere rimosso.</translation>
    </message>
    <message>
        <source>The file %1 cannot be moved aside: %2.</source>
        <translation>Il file %1 non può essere spostato da parte: %2.</translation>
    </message>
    <message>
        <source>The new file %1 cannot take its name: %2.</source>
        <translation>Il nuovo file %1 non può prendere il suo nome: %2.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Sincronizza i file di log</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Voltrim.</source>
        <translation>Sincronizza i file di log del trasmettitore con Voltrim.</translation>
    </message>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Sincronizzazione dei log Corvex</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Voltrim.</source>
        <translation>I file di log sono stati sincronizzati correttamente con Voltrim.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Sincronizzazione dei log Corvex</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Sincronizza</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Vuoi interrompere la sincronizzazione?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Trasmettitore scollegato. La sincronizzazione viene interrotta.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Nessun file di log selezionato.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Seleziona almeno un file di log.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Elimina cartella</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Elimina file di log</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Si è verificato un errore durante la rimozione della cartella.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Si è verificato un errore durante la rimozione del file di log.</translation>
    </message>
    <message>
        <source>Nothing was written to the transmitter.</source>
        <translation>Sul trasmettitore non è stato scritto nulla.</translation>
    </message>
    <message>
        <source>None of the %1 logs was imported into the library.</source>
        <translation>Nessuno dei %1 log è stato importato nella libreria.</translation>
    </message>
    <message>
        <source>All %1 logs were imported into the library.</source>
        <translation>Tutti i %1 log sono stati importati nella libreria.</translation>
    </message>
    <message>
        <source>Of the %1 logs, %2 were imported into the library and the others were not.</source>
        <translation>Dei %1 log, %2 sono stati importati nella libreria e gli altri no.</translation>
    </message>
    <message>
        <source>Synchronization canceled</source>
        <translation>Sincronizzazione annullata</translation>
    </message>
    <message>
        <source>The log was not imported into the library.</source>
        <translation>Il log non è stato importato nella libreria.</translation>
    </message>
    <message>
        <source>The log %1 was imported into the library.</source>
        <translation>Il log %1 è stato importato nella libreria.</translation>
    </message>
    <message>
        <source>Of the %1 logs, only %2 was imported into the library; the others were not.</source>
        <translation>Dei %1 log, solo %2 è stato importato nella libreria; gli altri no.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder %1 and the logs in it from the transmitter? They cannot be brought back.</source>
        <translation>Eliminare davvero dal trasmettitore la cartella %1 e i log che contiene? Non potranno essere recuperati.</translation>
    </message>
    <message>
        <source>Do you really want to delete %1 from the transmitter? It cannot be brought back.</source>
        <translation>Eliminare davvero %1 dal trasmettitore? Non potrà essere recuperato.</translation>
    </message>
    <message>
        <source>Your log file %1 has been successfully synchronized with Voltrim.</source>
        <translation>Il file di log %1 è stato sincronizzato correttamente con Voltrim.</translation>
    </message>
    <message numerus="yes">
        <source>Your %n log files have been successfully synchronized with Voltrim:</source>
        <translation>
            <numerusform>%n file di log è stato sincronizzato correttamente con Voltrim:</numerusform>
            <numerusform>%n file di log sono stati sincronizzati correttamente con Voltrim:</numerusform>
        </translation>
    </message>
    <message>
        <source>and one more.</source>
        <translation>e un altro.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>e altro %n.</numerusform>
            <numerusform>e altri %n.</numerusform>
        </translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Il modello «%1» non è stato salvato nella libreria.</translation>
    </message>
    <message>
        <source>There was nothing new to synchronize: the library holds these logs already.</source>
        <translation>Non c&apos;era nulla di nuovo da sincronizzare: la libreria contiene già questi log.</translation>
    </message>
    <message>
        <source>Unable to save the log file to the library</source>
        <translation>Impossibile salvare il file di log nella libreria</translation>
    </message>
    <message>
        <source>Deleting %1.</source>
        <translation>Eliminazione di %1.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Trasmettitore</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>Unable to load the log file</source>
        <translation>Impossibile caricare il file di log</translation>
    </message>
    <message>
        <source>it is larger than any log</source>
        <translation>è più grande di qualsiasi log</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Impossibile aprire il file di log</translation>
    </message>
    <message>
        <source>Unable to read the log file</source>
        <translation>Impossibile leggere il file di log</translation>
    </message>
    <message>
        <source>The model could not be created in the library.</source>
        <translation>Non è stato possibile creare il modello nella libreria.</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>only files ending in .log, .kvl, .nmea or .txt are logs</source>
        <translation>sono log solo i file che terminano con .log, .kvl, .nmea o .txt</translation>
    </message>
    <message>
        <source>the stored log data is missing or damaged</source>
        <translation>i dati del log salvati mancano o sono danneggiati</translation>
    </message>
    <message>
        <source>no reader for logs of kind %1</source>
        <translation>nessun lettore per i log di tipo %1</translation>
    </message>
    <message>
        <source>the log holds no samples</source>
        <translation>il log non contiene campioni</translation>
    </message>
</context>
<context>
    <name>TransmitterLogsModel</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>File di log</translation>
    </message>
    <message>
        <source>only the day folders and the log files of the Log folder can be deleted</source>
        <translation>si possono eliminare solo le cartelle dei giorni e i file di log della cartella Log</translation>
    </message>
    <message>
        <source>%1 (in the library)</source>
        <translation>%1 (nella libreria)</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>ZARN Transmitter Wizard</source>
        <translation>Procedura guidata del trasmettitore ZARN</translation>
    </message>
    <message>
        <source>The disk of %1 is no longer mounted, so the wizard cannot work on it. Plug the transmitter in again and open the wizard once it is listed.</source>
        <translation>Il disco di %1 non è più montato, quindi la procedura guidata non può lavorarci. Ricollegare il trasmettitore e aprire la procedura guidata quando compare nell&apos;elenco.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected. Nothing is written to it until it is connected again.</source>
        <translation>Il trasmettitore è stato scollegato. Non viene scritto nulla finché non viene ricollegato.</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one, and what a step left on it is taken away when it is connected again.</source>
        <translation>Al posto del trasmettitore su cui lavorava questa procedura guidata è stato collegato un altro trasmettitore dello stesso modello, e la procedura è ricominciata con esso. Sul primo non viene scritto nulla, e ciò che un passo vi ha lasciato verrà rimosso quando sarà collegato di nuovo.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one.</source>
        <translation>Un trasmettitore dello stesso modello è stato collegato dove si trovava quello su cui lavorava questa procedura guidata. Nulla li distingue, quindi la procedura è ricominciata con esso come con un altro, e sul primo non viene scritto nulla.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one. What a step left on the first one for these files stays there: %1</source>
        <translation>Un trasmettitore dello stesso modello è stato collegato dove si trovava quello su cui lavorava questa procedura guidata. Nulla li distingue, quindi la procedura è ricominciata con esso come con un altro, e sul primo non viene scritto nulla. Ciò che un passo ha lasciato sul primo per questi file vi resta: %1</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one.</source>
        <translation>Al posto del trasmettitore su cui lavorava questa procedura guidata è stato collegato un altro trasmettitore dello stesso modello, e la procedura è ricominciata con esso. Sul primo non viene scritto nulla.</translation>
    </message>
</context>
<context>
    <name>TreeModel</name>
    <message>
        <source>The change of &quot;%1&quot; was not stored in the library.</source>
        <translation>La modifica di «%1» non è stata salvata nella libreria.</translation>
    </message>
    <message>
        <source>The move of &quot;%1&quot; was not stored in the library.</source>
        <translation>Lo spostamento di «%1» non è stato salvato nella libreria.</translation>
    </message>
    <message>
        <source>The new entry &quot;%1&quot; was not stored in the library.</source>
        <translation>La nuova voce «%1» non è stata salvata nella libreria.</translation>
    </message>
    <message>
        <source>The deletion of &quot;%1&quot; was not stored in the library.</source>
        <translation>L’eliminazione di «%1» non è stata salvata nella libreria.</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: %2.</source>
        <translation>Impossibile installare l&apos;aggiornamento &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: the update server gives no file for it.</source>
        <translation>L&apos;aggiornamento &quot;%1&quot; non può essere installato: il server degli aggiornamenti non fornisce alcun file per esso.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>Nel passaggio successivo verrà eseguito il backup delle impostazioni del trasmettitore.

Ti consigliamo vivamente di eseguire questo passaggio. Se però hai già un backup delle impostazioni
o non vuoi farlo, puoi passare direttamente all&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Salta il backup</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Dispositivo rilevato</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Ricerca degli aggiornamenti...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Nessun aggiornamento trovato per il dispositivo.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Aggiornamenti trovati:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Si è verificato un errore durante il download dell&apos;elenco degli aggiornamenti. Riprova più tardi.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Messaggio di errore:</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>It replaces the definition this computer downloaded on %1.</source>
        <translation>Sostituisce la definizione che questo computer ha scaricato il %1.</translation>
    </message>
    <message>
        <source>This computer has no definition of device updates yet.</source>
        <translation>Questo computer non ha ancora una definizione degli aggiornamenti dei dispositivi.</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available. %2&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>È disponibile una nuova definizione degli aggiornamenti dei dispositivi del &lt;b&gt;%1&lt;/b&gt;. %2&lt;br&gt;&lt;br&gt;Scaricare la definizione?</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Vuoi davvero interrompere l&apos;aggiornamento?</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Aggiornamento completato.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Aggiornamento annullato.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Corvex</translation>
    </message>
</context>
<context>
    <name>UpdateServer</name>
    <message>
        <source>Update server: %1 (the &quot;Update-Server&quot; setting in config.jsn)</source>
        <translation>Server degli aggiornamenti: %1 (l&apos;impostazione &quot;Update-Server&quot; in config.jsn)</translation>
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
        <translation>Ripristina predefiniti</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizzato</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Descrizione del file</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Seleziona il tipo di aggiornamento:</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nessuna selezione</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Non è stato selezionato nulla per l&apos;aggiornamento. Seleziona almeno un elemento.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The update file &quot;%1&quot; is not installed: %2.</source>
        <translation>Il file di aggiornamento &quot;%1&quot; non è installato: %2.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exists. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Esiste una cartella con lo stesso nome del file &quot;%1&quot;. Questa cartella non può essere rimossa automaticamente. Rimuovila manualmente e riprova più tardi.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Il file &quot;%1&quot; è già aggiornato e valido.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Errore dell&apos;aggiornamento.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device: %2.</source>
        <translation>Impossibile creare il percorso &quot;%1&quot; sul dispositivo: %2.</translation>
    </message>
    <message>
        <source>None of the update&apos;s files was installed.</source>
        <translation>Nessuno dei file dell&apos;aggiornamento è stato installato.</translation>
    </message>
    <message>
        <source>All the update&apos;s files were installed on it before that.</source>
        <translation>Tutti i file dell&apos;aggiornamento vi erano stati installati prima.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, one was installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Dei %1 file dell&apos;aggiornamento, uno è stato installato e gli altri no; un file che era in download mantiene la sua copia precedente.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, %2 were installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Dei %1 file dell&apos;aggiornamento, %2 sono stati installati e gli altri no; un file che era in download mantiene la sua copia precedente.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Aggiorna il trasmettitore all&apos;ultima versione.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aggiornamento del trasmettitore Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your ZARN Corvex transmitter.</source>
        <translation>Questa procedura guidata ti accompagna nell&apos;aggiornamento del tuo trasmettitore ZARN Corvex.</translation>
    </message>
    <message>
        <source>The update files have been successfully installed to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>I file di aggiornamento sono stati installati correttamente sul trasmettitore. Scollegalo dal PC e riavvialo.</translation>
    </message>
</context>
<context>
    <name>UpdatesDatabase</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 versione %3</translation>
    </message>
    <message>
        <source>its table &quot;files&quot; is computed by the file</source>
        <translation>la sua tabella &quot;files&quot; è calcolata dal file</translation>
    </message>
    <message>
        <source>it holds the trigger &quot;%1&quot;, which runs statements of the file&apos;s own</source>
        <translation>contiene il trigger &quot;%1&quot;, che esegue istruzioni proprie del file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in it is computed by the file</source>
        <translation>&quot;%1&quot; al suo interno è calcolato dal file</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; of its table &quot;files&quot; is computed by the file</source>
        <translation>la colonna &quot;%1&quot; della sua tabella &quot;files&quot; è calcolata dal file</translation>
    </message>
    <message>
        <source>its index &quot;%1&quot; is computed by the file</source>
        <translation>il suo indice &quot;%1&quot; è calcolato dal file</translation>
    </message>
</context>
<context>
    <name>UpdatesModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versione</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Trascina qui un parametro</translation>
    </message>
</context>
<context>
    <name>WidgetContainer</name>
    <message>
        <source>Model selection</source>
        <translation>Selezione del modello</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Grafico</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>Mappa GPS</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Telemetria disponibile</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Esplora dispositivi</translation>
    </message>
    <message>
        <source>ZARN RSS reader</source>
        <translation>Lettore RSS ZARN</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Valori attuali</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Tabella dati</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Quadrante</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Voltrim: Data Window</source>
        <translation>Voltrim: finestra dati</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Imposta il tipo di finestra</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Aggiungi finestra in orizzontale</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Aggiungi finestra in verticale</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Sgancia la finestra</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Copia le proprietà della finestra</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Incolla le proprietà della finestra</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Rimuovi la finestra</translation>
    </message>
</context>
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Dati</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Proprietà della tabella</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Periodo di campionamento:</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Interpola i valori</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Smussa la tabella dati</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Mostra solo i dati validi</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Vengono mostrati solo i valori validi. Al posto di un valore non valido la cella resta vuota.</translation>
    </message>
    <message>
        <source>Export to Excel...</source>
        <translation>Esporta in Excel...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Opzioni di esportazione:</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Esporta in CSV...</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Menu della tabella dati</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Rimuovi &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutto</translation>
    </message>
    <message>
        <source>Save as Excel sheet</source>
        <translation>Salva come foglio Excel</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Salva come file CSV</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Esportazione in un file Excel...</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Esportazione in un file CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Excel Export Error</source>
        <translation>Errore di esportazione Excel</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export Excel file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file Excel:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Errore di esportazione CSV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare il file CSV:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The table ends before the log: it holds at most %1 rows. A longer sampling period takes in more of the log.</source>
        <translation>La tabella termina prima del log: contiene al massimo %1 righe. Un periodo di campionamento più lungo copre una parte maggiore del log.</translation>
    </message>
    <message>
        <source>Excel files (*.xlsx);;All files (*)</source>
        <translation>File Excel (*.xlsx);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>File CSV (*.csv);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID: [%1:%2], versione %3, HW %4</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Dispositivi collegati</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Modifica proprietà...</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Apri la finestra del dispositivo...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Apre la finestra delle proprietà del dispositivo</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Apre la finestra del dispositivo</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Mostra tutti i registri</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Mostra tutti i registri del dispositivo</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Aggiorna i sensori</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Aggiorna l&apos;elenco dei sensori</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Properties...</source>
        <translation>Proprietà...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Rimuovi il sensore</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Automatic range</source>
        <translation>Intervallo automatico</translation>
    </message>
    <message>
        <source>Dial properties</source>
        <translation>Proprietà del quadrante</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Intervallo manuale: massimo</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Intervallo manuale: minimo</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Visualization menu</source>
        <translation>Menu di visualizzazione</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Mostra la griglia temporale</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Ripristina l&apos;asse temporale</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Esporta immagine...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bianco</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Nero</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grigio</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Proprietà...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Zoom automatico</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutto</translation>
    </message>
    <message>
        <source>Show alarms (1 item)</source>
        <translation>Mostra gli allarmi (1 elemento)</translation>
    </message>
    <message numerus="yes">
        <source>Show alarms (%n items)</source>
        <translation>
            <numerusform>Mostra gli allarmi (%n elemento)</numerusform>
            <numerusform>Mostra gli allarmi (%n elementi)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Esporta immagine</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Impostazioni di esportazione</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Immagine esportata&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Imposta file...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Larghezza dell&apos;immagine</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Altezza dell&apos;immagine</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>Esporta immagine PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Immagini PNG (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Il file esiste</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Il file esiste già. Sovrascriverlo?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save image:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile salvare l&apos;immagine:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Aspetto</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Imposta colore...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Spessore della linea</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Riempi il grafico</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Proprietà dell&apos;asse [Y]</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Mostra la griglia</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Mostra la griglia sull&apos;asse Y</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>Blocca l&apos;asse [Y]</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Protegge l&apos;intervallo da modifiche accidentali</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Intervallo automatico</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Imposta le unità visualizzate</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Intervallo manuale: massimo</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Intervallo manuale: minimo</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>Converti nell&apos;unità</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Imposta come proprietà predefinite del sensore</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Proprietà del grafico: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the default sensor properties&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Impossibile salvare le proprietà predefinite del sensore&lt;/b&gt;&lt;br&gt;La libreria non ha accettato la modifica.</translation>
    </message>
    <message>
        <source>The defaults of the sensor &quot;%1&quot; were not stored in the library.</source>
        <translation>I valori predefiniti del sensore «%1» non sono stati salvati nella libreria.</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Sensor param</source>
        <translation>Parametro del sensore</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Esporta in KML...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Esporta il percorso GPS in KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Elimina i sensori</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Elimina l&apos;elenco dei sensori</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Registrazione in tempo reale</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Avvia/ferma la registrazione in tempo reale</translation>
    </message>
    <message>
        <source>Unnamed sensor</source>
        <translation>Sensore senza nome</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>Parametro %1</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>(1 item)</source>
        <translation>(1 elemento)</translation>
    </message>
    <message numerus="yes">
        <source>(%n items)</source>
        <translation>
            <numerusform>(%n elemento)</numerusform>
            <numerusform>(%n elementi)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Export to KML...</source>
        <translation>Esporta in KML...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Fornitore di mappe</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Imposta il fornitore e il tipo di mappa</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Svuota la cache delle mappe</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Proprietà</translation>
    </message>
    <message>
        <source>Fixes of the track beyond 85.05° north or south cannot be drawn on this map: %1 left out.</source>
        <translation>I punti della traccia oltre 85,05° nord o sud non possono essere disegnati su questa mappa: %1 omessi.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Proprietà della mappa</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Sensore di posizione</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitudine</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitudine</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Limita il percorso visualizzato</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Mostra solo gli ultimi</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Colore della linea</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Cambia il colore della linea</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensore</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Colore</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valore</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Non impostato</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>New model</source>
        <translation>Nuovo modello</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nuova cartella</translation>
    </message>
    <message>
        <source>Unable to rename</source>
        <translation>Impossibile rinominare</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Nome del modello:</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Nuovo modello]</translation>
    </message>
    <message>
        <source>Unable to create the model</source>
        <translation>Impossibile creare il modello</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Nome della cartella:</translation>
    </message>
    <message>
        <source>Unable to create the folder</source>
        <translation>Impossibile creare la cartella</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modelli</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Crea modello...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Modifica modello...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Elimina modello</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Cartelle</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Crea cartella...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Elimina cartella</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Esporta file di log</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Elimina file</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Eliminare davvero il modello e tutti i dati associati?</translation>
    </message>
    <message>
        <source>Unable to delete the model</source>
        <translation>Impossibile eliminare il modello</translation>
    </message>
    <message>
        <source>Unable to delete</source>
        <translation>Impossibile eliminare</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Eliminare davvero la cartella e tutto il suo contenuto?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Eliminare davvero il file di log?</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Salva come file di log</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;Il file di log non esiste</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;Errore di scrittura sul disco</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files (*)</source>
        <translation>File LOG (*.log);;Tutti i file (*)</translation>
    </message>
    <message>
        <source>Unable to move</source>
        <translation>Impossibile spostare</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Il modello «%1» non è stato salvato nella libreria.</translation>
    </message>
    <message>
        <source>The change of a model to &quot;%1&quot; was not stored in the library.</source>
        <translation>La modifica di un modello in «%1» non è stata salvata nella libreria.</translation>
    </message>
    <message>
        <source>The deletion of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>L’eliminazione del modello «%1» non è stata salvata nella libreria.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;%1 ends in &quot;.%2&quot;, which names another format, but a log is written in Voltrim&apos;s own format. Choose a name ending in &quot;.log&quot;; the map&apos;s &quot;Export to KML...&quot; writes KML files.</source>
        <translation>&lt;b&gt;Impossibile esportare il file di log&lt;/b&gt;&lt;br&gt;%1 termina con «.%2», che indica un altro formato, ma un log viene scritto nel formato di Voltrim. Scegli un nome che termini con «.log»; «Esporta in KML...» della mappa scrive i file KML.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library is not available&lt;/b&gt;&lt;br&gt;Its file, data.sqlite, could not be read when Voltrim started.</source>
        <translation>&lt;b&gt;La libreria non è disponibile&lt;/b&gt;&lt;br&gt;Il suo file, data.sqlite, non è stato possibile leggerlo all&apos;avvio di Voltrim.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;La libreria non ha accettato la modifica.</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkConfig</name>
    <message>
        <source>The file was made for another kind of device.</source>
        <translation>Il file è stato creato per un altro tipo di dispositivo.</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Impossibile aprire il file.</translation>
    </message>
    <message>
        <source>The file holds no device configuration, or a damaged one.</source>
        <translation>Il file non contiene alcuna configurazione del dispositivo, oppure ne contiene una danneggiata.</translation>
    </message>
    <message>
        <source>The device&apos;s definition names no device kind.</source>
        <translation>La definizione del dispositivo non indica alcun tipo di dispositivo.</translation>
    </message>
    <message>
        <source>Writing the file failed; a file of that name stays as it was.</source>
        <translation>La scrittura del file non è riuscita; un file con quel nome resta com&apos;era.</translation>
    </message>
    <message>
        <source>The file is not a JSON document.</source>
        <translation>Il file non è un documento JSON.</translation>
    </message>
    <message>
        <source>Morlink Device Properties</source>
        <translation>Proprietà del dispositivo Morlink</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Errore nel caricamento del file di configurazione del dispositivo: %1</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Errore del dispositivo</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informazioni sul dispositivo</translation>
    </message>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Aggiorna il dispositivo &lt;ul&gt;&lt;li&gt;%1 versione %2.%3 &lt;i&gt;(richiesta %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink for export</source>
        <translation>Esporta impostazioni Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile esportare la configurazione&lt;br&gt; del dispositivo in un file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink exported data</source>
        <translation>Apri dati Morlink esportati</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Impossibile importare la configurazione&lt;br&gt; del dispositivo da un file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Canale %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;The configuration pages cannot be shown.&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Impossibile mostrare le pagine di configurazione.&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>%1 :: Morlink</source>
        <translation>%1 :: Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execute command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Eseguire il comando?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Errore nell&apos;esecuzione del comando</translation>
    </message>
    <message>
        <source>JSON files (*.jsn);;All files (*)</source>
        <translation>File JSON (*.jsn);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkParams</name>
    <message>
        <source>Export settings to file...</source>
        <translation>Esporta le impostazioni in un file...</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Importa le impostazioni da un file...</translation>
    </message>
    <message>
        <source>Morlink Device Properties: %1</source>
        <translation>Proprietà del dispositivo Morlink: %1</translation>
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
        <translation>http://localhost/it/rss/</translation>
    </message>
    <message>
        <source>The news could not be read. %1</source>
        <translation>Non è stato possibile leggere le notizie. %1</translation>
    </message>
    <message>
        <source>The server at %1 answered %2 %3.</source>
        <translation>Il server a %1 ha risposto %2 %3.</translation>
    </message>
    <message>
        <source>Asking %1 failed: %2.</source>
        <translation>La richiesta a %1 non è riuscita: %2.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on more than %2 times.</source>
        <translation>Il server a %1 ha reindirizzato le notizie più di %2 volte.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on to %2, an address the reader does not follow.</source>
        <translation>Il server a %1 ha reindirizzato le notizie a %2, un indirizzo che il lettore non segue.</translation>
    </message>
    <message>
        <source>The answer from %1 is not a news feed. Line %3: %2</source>
        <translation>La risposta da %1 non è un feed di notizie. Riga %3: %2</translation>
    </message>
    <message>
        <source>The news feed at %1 holds no news.</source>
        <translation>Il feed di notizie a %1 non contiene notizie.</translation>
    </message>
    <message>
        <source>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Dettagli&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</translation>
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
        <translation>Rimuovi &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Rimuovi tutto</translation>
    </message>
</context>
<context>
    <name>WorkerProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Mostra dettagli</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Nascondi dettagli</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Completato.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Annullato.</translation>
    </message>
    <message>
        <source>Connect the transmitter again, then go back to start again.</source>
        <translation>Ricollega il trasmettitore, poi torna indietro per ricominciare.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Arresto in corso...</translation>
    </message>
    <message>
        <source>The wizard starts again with the transmitter connected now.</source>
        <translation>La procedura guidata ricomincia con il trasmettitore collegato ora.</translation>
    </message>
    <message>
        <source>Until that transmitter is connected again, what the task left on it for these files stays there: %1</source>
        <translation>Finché quel trasmettitore non viene ricollegato, ciò che il compito vi ha lasciato per questi file vi rimane: %1</translation>
    </message>
    <message>
        <source>What the task left on that transmitter for these files stays there: %1. Nothing tells it from another transmitter, so it is not taken away when it is connected again.</source>
        <translation>Ciò che il compito ha lasciato su quel trasmettitore per questi file vi rimane: %1. Nulla lo distingue da un altro trasmettitore, quindi non viene rimosso quando viene ricollegato.</translation>
    </message>
    <message>
        <source>That transmitter was connected again, and what the task had left on it was taken away.</source>
        <translation>Quel trasmettitore è stato ricollegato, e ciò che il compito vi aveva lasciato è stato rimosso.</translation>
    </message>
    <message>
        <source>The transmitter is connected again: go back to start again.</source>
        <translation>Il trasmettitore è di nuovo collegato: tornate indietro per ricominciare.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Trasmettitore</translation>
    </message>
</context>
</TS>
