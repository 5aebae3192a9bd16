<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Only http and https downloads are allowed: %1</source>
        <translation>Nur Downloads über http und https sind erlaubt: %1</translation>
    </message>
    <message>
        <source>Unable to write the download of %1: %2</source>
        <translation>Der Download von %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The download of %1 stopped: no data for %2 s.</source>
        <translation>Der Download von %1 wurde angehalten: seit %2 s keine Daten.</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2 %3</source>
        <translation>Fehler bei der Übertragung von %1 – der Server antwortete: %2 %3</translation>
    </message>
</context>
<context>
    <name>AppInstall</name>
    <message>
        <source>The file &quot;%1&quot; of the app is not installed: %2.</source>
        <translation>Die Datei &quot;%1&quot; der App ist nicht installiert: %2.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>Die Prüfsumme der Datei &quot;%1&quot; stimmt nicht.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Download abgebrochen.</translation>
    </message>
    <message>
        <source>%1 stays on the transmitter as it was: none of the files fetched for it were put in place.</source>
        <translation>%1 bleibt auf dem Sender, wie es war: keine der dafür geladenen Dateien wurde an ihren Platz gesetzt.</translation>
    </message>
    <message>
        <source>%1 was not installed: none of the files fetched for it were put in place.</source>
        <translation>%1 wurde nicht installiert: keine der dafür geladenen Dateien wurde an ihren Platz gesetzt.</translation>
    </message>
    <message>
        <source>None of them is left on the transmitter.</source>
        <translation>Keine davon ist auf dem Sender geblieben.</translation>
    </message>
    <message>
        <source>Nothing tells that transmitter from another, so they stay on it when it is connected again.</source>
        <translation>Nichts unterscheidet diesen Sender von einem anderen, daher bleiben sie darauf, wenn er wieder verbunden wird.</translation>
    </message>
    <message>
        <source>They are taken away once it is connected again.</source>
        <translation>Sie werden entfernt, sobald er wieder verbunden ist.</translation>
    </message>
    <message>
        <source>%1 %2 was put on the transmitter that was at %3 when the step began.</source>
        <translation>%1 %2 wurde auf den Sender gebracht, der bei Beginn des Schritts unter %3 war.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 bleibt, wie es war, auf dem Sender, der bei Beginn des Schritts unter %2 war.</translation>
    </message>
    <message>
        <source>%1 was not installed on the transmitter that was at %2 when the step began.</source>
        <translation>%1 wurde nicht auf dem Sender installiert, der bei Beginn des Schritts unter %2 war.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Lua-App-Verwaltung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Lua-App-Verwaltung</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Corvex transmitter.</source>
        <translation>Verwalten Sie die Lua-Anwendungen in Ihrem Corvex-Sender.</translation>
    </message>
</context>
<context>
    <name>AppRemover</name>
    <message>
        <source>Uninstalling %1 was cancelled: the files deleted until then are gone, the others stay on the transmitter.</source>
        <translation>Die Deinstallation von %1 wurde abgebrochen: Die bis dahin gelöschten Dateien sind entfernt, die anderen bleiben auf dem Sender.</translation>
    </message>
    <message>
        <source>%1 cannot be deleted: %2.</source>
        <translation>%1 kann nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <source>%1 was removed from the transmitter that was at %2 when the step began.</source>
        <translation>%1 wurde von dem Sender entfernt, der bei Beginn des Schritts unter %2 war.</translation>
    </message>
    <message>
        <source>The other files of %1 were removed from the transmitter that was at %2 when the step began.</source>
        <translation>Die anderen Dateien von %1 wurden von dem Sender entfernt, der bei Beginn des Schritts unter %2 war.</translation>
    </message>
</context>
<context>
    <name>AppsListDelegate</name>
    <message>
        <source>Author: %1</source>
        <translation>Autor: %1</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Unterstützte Sender:</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Nur installierte anzeigen</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Nur kompatible anzeigen</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Nur aktualisierbare anzeigen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>%1 Anwendungen gefunden.</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Apps werden geladen...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Aktualisierung: %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Installation: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 wurde erfolgreich installiert.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>%1 konnte nicht installiert werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Entfernen: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 wurde erfolgreich deinstalliert.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>%1 konnte nicht deinstalliert werden.</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Beim Herunterladen der Liste der Lua-Apps ist ein Fehler aufgetreten. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Fehlermeldung:</translation>
    </message>
    <message>
        <source>Uninstall %1? Its files are deleted from the transmitter.</source>
        <translation>%1 deinstallieren? Seine Dateien werden vom Sender gelöscht.</translation>
    </message>
    <message>
        <source>%1 was updated to version %2.</source>
        <translation>%1 wurde auf Version %2 aktualisiert.</translation>
    </message>
    <message>
        <source>%1 was installed.</source>
        <translation>%1 wurde installiert.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>%1 was uninstalled.</source>
        <translation>%1 wurde deinstalliert.</translation>
    </message>
</context>
<context>
    <name>ArchiveReader</name>
    <message>
        <source>the archive cannot reach the entry</source>
        <translation>das Archiv kann den Eintrag nicht erreichen</translation>
    </message>
    <message>
        <source>the data cannot be read</source>
        <translation>die Daten können nicht gelesen werden</translation>
    </message>
    <message>
        <source>the data cannot be decompressed</source>
        <translation>die Daten können nicht entpackt werden</translation>
    </message>
    <message>
        <source>the data ends after %1 of its %2 bytes</source>
        <translation>die Daten enden nach %1 von %2 Bytes</translation>
    </message>
    <message>
        <source>the data is damaged (CRC mismatch)</source>
        <translation>die Daten sind beschädigt (CRC stimmt nicht)</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Möchten Sie die Sicherung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sicherung des Corvex-Senders</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library.</source>
        <translation>Die Sicherung konnte nicht in der Bibliothek gespeichert werden.</translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; was not stored in the library.</source>
        <translation>Die Sicherung „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Backup name</source>
        <translation>Name der Sicherung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Sicherung in einer Datei speichern</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sicherung des Corvex-Senders</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Speicherort der Sicherung</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Inhalt der Sicherung</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Sicherungsdatei</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Bitte geben Sie den Namen der Sicherung ein.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Die Sicherung ist zu groß.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Große Sicherung.</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>Der eingegebene Speicherort ist ungültig.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Der eingegebene Dateiname ist ungültig.</translation>
    </message>
    <message>
        <source>Save backup to the library</source>
        <translation>Sicherung in der Bibliothek speichern</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. A backup in the library may take at most %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>Die ausgewählten Dateien sind größer als %1. Eine Sicherung in der Bibliothek darf höchstens %2 groß sein. Wählen Sie nicht benötigte Dateien ab oder speichern Sie die Sicherung in einer Datei.</translation>
    </message>
    <message>
        <source>The selected files take %1; backups kept in the library should stay under %2. Do you want to continue?</source>
        <translation>Die ausgewählten Dateien belegen %1; in der Bibliothek gespeicherte Sicherungen sollten unter %2 bleiben. Möchten Sie fortfahren?</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sicherung des Corvex-Senders</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your ZARN Corvex transmitter.</source>
        <translation>Dieser Assistent führt Sie durch die Sicherung Ihres ZARN-Corvex-Senders.</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>Die Sicherung des Senders wurde erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Transmitter Backup</source>
        <translation>Sicherung des Senders</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Hilft Ihnen, eine Sicherung Ihres Senders zu erstellen.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimal</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Sicherung des Corvex-Senders</translation>
    </message>
    <message>
        <source>Select backup type:</source>
        <translation>Art der Sicherung wählen:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&lt;b&gt;The transmitter&apos;s folders could not be read.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check the connection and try again.</source>
        <translation>&lt;b&gt;Die Ordner des Senders konnten nicht gelesen werden.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prüfen Sie die Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The selection holds no file.&lt;/b&gt;&lt;br&gt;&lt;br&gt;A backup of it would be empty. Select a file, or a folder that holds files.</source>
        <translation>&lt;b&gt;Die Auswahl enthält keine Datei.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Eine Sicherung davon wäre leer. Wählen Sie eine Datei oder einen Ordner, der Dateien enthält.</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>The backup archive could not be written (%1), backup process will be aborted. Check the free space of the temporary folder %2 and try again.</source>
        <translation>Das Sicherungsarchiv konnte nicht geschrieben werden (%1), die Sicherung wird abgebrochen. Prüfen Sie den freien Speicherplatz im temporären Ordner %2 und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Die Sicherungsdatei konnte nicht erstellt werden, die Sicherung wird abgebrochen. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to read the file</source>
        <translation>Die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>zip error %1</source>
        <translation>Zip-Fehler %1</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Beim Erstellen der Sicherungsdatei ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>it lies outside the transmitter&apos;s disk</source>
        <translation>es liegt außerhalb des Senderlaufwerks</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>es kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>a file of that name exists already</source>
        <translation>eine Datei dieses Namens existiert bereits</translation>
    </message>
    <message>
        <source>The backup would hold no file, so nothing was stored.</source>
        <translation>Die Sicherung enthielte keine Datei, daher wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library: its temporary file could not be read back.</source>
        <translation>Die Sicherung konnte nicht in der Bibliothek gespeichert werden: Ihre temporäre Datei konnte nicht wieder gelesen werden.</translation>
    </message>
    <message>
        <source>No backup was stored, and nothing was written to the transmitter.</source>
        <translation>Es wurde keine Sicherung gespeichert, und auf den Sender wurde nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Name der Sicherung</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>The deletion of the backup &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Löschen der Sicherung „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
</context>
<context>
    <name>DataTableExport</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>The table has %1 rows; a worksheet holds at most %2.</source>
        <translation>Die Tabelle hat %1 Zeilen; ein Arbeitsblatt fasst höchstens %2.</translation>
    </message>
    <message>
        <source>The table has %1 columns; a worksheet holds at most %2.</source>
        <translation>Die Tabelle hat %1 Spalten; ein Arbeitsblatt fasst höchstens %2.</translation>
    </message>
</context>
<context>
    <name>DataTableWorkbook</name>
    <message>
        <source>The workbook could not be written (zip error %1).</source>
        <translation>Die Arbeitsmappe konnte nicht geschrieben werden (Zip-Fehler %1).</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Other work of this program kept the library busy.</source>
        <translation>Andere Arbeit dieses Programms hielt die Bibliothek belegt.</translation>
    </message>
    <message>
        <source>The program ended before the change was written.</source>
        <translation>Das Programm wurde beendet, bevor die Änderung geschrieben war.</translation>
    </message>
    <message>
        <source>The defaults of %1 were not stored in the library.</source>
        <translation>Die Standardwerte von %1 wurden nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; was not stored in the library.</source>
        <translation>Die Logdatei „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The library is set up anew</source>
        <translation>Die Bibliothek wird neu angelegt</translation>
    </message>
    <message>
        <source>The library could not carry out the change.</source>
        <translation>Die Bibliothek konnte die Änderung nicht ausführen.</translation>
    </message>
    <message numerus="yes">
        <source>Another program is writing the library: this program waited %n s for it to finish, in vain. Close the other program and try again.</source>
        <translation>
            <numerusform>Ein anderes Programm schreibt gerade in die Bibliothek: Dieses Programm hat %n s vergeblich gewartet, bis es fertig ist. Schließen Sie das andere Programm und versuchen Sie es erneut.</numerusform>
            <numerusform>Ein anderes Programm schreibt gerade in die Bibliothek: Dieses Programm hat %n s vergeblich gewartet, bis es fertig ist. Schließen Sie das andere Programm und versuchen Sie es erneut.</numerusform>
        </translation>
    </message>
    <message>
        <source>The disk that holds the library is full.</source>
        <translation>Der Datenträger, auf dem die Bibliothek liegt, ist voll.</translation>
    </message>
    <message>
        <source>The library cannot be written: its file or its folder is read-only.</source>
        <translation>In die Bibliothek kann nicht geschrieben werden: Ihre Datei oder ihr Ordner ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The library&apos;s file is damaged.</source>
        <translation>Die Datei der Bibliothek ist beschädigt.</translation>
    </message>
    <message>
        <source>The disk that holds the library could not be read or written.</source>
        <translation>Der Datenträger, auf dem die Bibliothek liegt, konnte nicht gelesen oder beschrieben werden.</translation>
    </message>
    <message>
        <source>The library&apos;s file could not be opened.</source>
        <translation>Die Datei der Bibliothek konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The computer had not enough memory for the change.</source>
        <translation>Der Computer hatte für die Änderung nicht genug Speicher.</translation>
    </message>
    <message>
        <source>The change does not fit what the library holds.</source>
        <translation>Die Änderung passt nicht zu dem, was die Bibliothek enthält.</translation>
    </message>
    <message>
        <source>The library refused the change (error %1).</source>
        <translation>Die Bibliothek hat die Änderung abgelehnt (Fehler %1).</translation>
    </message>
</context>
<context>
    <name>Destination</name>
    <message>
        <source>it names no file</source>
        <translation>sie nennt keine Datei</translation>
    </message>
    <message>
        <source>it leads out of the disk&apos;s root, or holds an empty name, &quot;.&quot; or &quot;..&quot;</source>
        <translation>sie führt aus dem Stammordner des Datenträgers hinaus oder enthält einen leeren Namen, &quot;.&quot; oder &quot;..&quot;</translation>
    </message>
    <message>
        <source>a name in it holds one of the characters &lt; &gt; &quot; : \ | ? *, which the disk does not take</source>
        <translation>ein Name darin enthält eines der Zeichen &lt; &gt; &quot; : \ | ? *, die der Datenträger nicht annimmt</translation>
    </message>
    <message>
        <source>a name in it holds a control character, a line break or half a character</source>
        <translation>ein Name darin enthält ein Steuerzeichen, einen Zeilenumbruch oder ein halbes Zeichen</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 characters</source>
        <translation>ein Name darin ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 bytes in UTF-8</source>
        <translation>ein Name darin ist in UTF-8 länger als %1 Byte</translation>
    </message>
    <message>
        <source>a name in it ends in a dot or a space, which the disk drops</source>
        <translation>ein Name darin endet auf einen Punkt oder ein Leerzeichen, das der Datenträger weglässt</translation>
    </message>
    <message>
        <source>it is longer than %1 characters</source>
        <translation>sie ist länger als %1 Zeichen</translation>
    </message>
</context>
<context>
    <name>DeviceRecordsDialog</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Partly imported</source>
        <translation>Teilweise importiert</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>Nicht importiert</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Bitte schließen Sie Ihr Gerät erneut an den USB-Adapter an.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Gerät erkannt</translation>
    </message>
    <message>
        <source>Error getting device info</source>
        <translation>Fehler beim Abfragen der Geräteinformationen</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Gerät getrennt</translation>
    </message>
    <message>
        <source>No firmware was chosen. Nothing was programmed.</source>
        <translation>Es wurde keine Firmware gewählt. Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>The firmware image is empty or damaged. Nothing was programmed.</source>
        <translation>Das Firmware-Abbild ist leer oder beschädigt. Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>The firmware is meant for another device. Nothing was programmed.</source>
        <translation>Die Firmware ist für ein anderes Gerät bestimmt. Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Die Update-Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Error while programming the device. Please start the update again.</source>
        <translation>Fehler beim Programmieren des Geräts. Bitte starten Sie das Update erneut.</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Update abgeschlossen</translation>
    </message>
    <message>
        <source>The update was stopped before it finished. Please start the update again.</source>
        <translation>Die Aktualisierung wurde vor ihrem Ende abgebrochen. Bitte starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader. Nothing was programmed.</source>
        <translation>Kein Gerät antwortet in seinem Bootloader. Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</source>
        <translation>Verbunden: ID = [%1:%2], Firmware-Version: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>The serial port was lost before programming began. Nothing was programmed.</source>
        <translation>Die serielle Schnittstelle ging verloren, bevor die Programmierung begann. Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>The device stopped answering before programming began. Nothing was programmed.</source>
        <translation>Das Gerät antwortete nicht mehr, bevor die Programmierung begann. Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>The serial port was lost after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>Die serielle Schnittstelle ging verloren, nachdem das Gerät %1 von %2 Datensätzen bestätigt hatte: Seine Firmware ist unvollständig. Bitte starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>Programming failed after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>Die Programmierung schlug fehl, nachdem das Gerät %1 von %2 Datensätzen bestätigt hatte: Seine Firmware ist unvollständig. Bitte starten Sie die Aktualisierung erneut.</translation>
    </message>
    <message>
        <source>Programming had not begun: nothing was programmed.</source>
        <translation>Die Programmierung hatte noch nicht begonnen: Es wurde nichts programmiert.</translation>
    </message>
    <message>
        <source>Update finished: the file %1 was programmed.</source>
        <translation>Update abgeschlossen: Die Datei %1 wurde programmiert.</translation>
    </message>
    <message>
        <source>Update finished: %1 version %2 was programmed.</source>
        <translation>Update abgeschlossen: %1 Version %2 wurde programmiert.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Parameter herziehen</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Kommunikationsport wählen</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>COM-Port</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Joystick wählen</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Joystick verwenden</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Zwischenspeicher des Programms löschen</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Zwischengespeicherte Sensoren löschen</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Zwischengespeicherte Karten löschen</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Zwischengespeicherte Firmware-Updates löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Gerät: %1</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Test (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>geöffnet</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>%1	Axes: %2</source>
        <translation>%1	Achsen: %2</translation>
    </message>
    <message numerus="yes">
        <source>Cached maps: %n file(s) could not be deleted, such as %1.</source>
        <translation>
            <numerusform>Zwischengespeicherte Karten: %n Datei konnte nicht gelöscht werden, etwa %1.</numerusform>
            <numerusform>Zwischengespeicherte Karten: %n Dateien konnten nicht gelöscht werden, etwa %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cached firmware updates: %1.</source>
        <translation>Zwischengespeicherte Firmware-Updates: %1.</translation>
    </message>
    <message>
        <source>Delete cache (failed)</source>
        <translation>Zwischenspeicher löschen (fehlgeschlagen)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the cache:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Der Zwischenspeicher kann nicht gelöscht werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Delete cache (deleted)</source>
        <translation>Zwischenspeicher löschen (gelöscht)</translation>
    </message>
    <message>
        <source>The deletion of the sensor defaults was not stored in the library.</source>
        <translation>Das Löschen der Sensor-Standardwerte wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>Cached sensors: the library refused to delete them.</source>
        <translation>Zwischengespeicherte Sensoren: Die Bibliothek hat das Löschen abgelehnt.</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Logdatei bearbeiten</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Eigenschaften des Logs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to change the log&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Das Log kann nicht geändert werden&lt;/b&gt;&lt;br&gt;Die Bibliothek hat die Änderung nicht angenommen.</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Eigenschaften des KML-Exports</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Eigenschaften der Koordinaten</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>GPS-Breitengrad</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>GPS-Längengrad</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
</context>
<context>
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Layout wählen</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Layout aus der Liste wählen</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Layout löschen</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Datum: %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d.M.yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Erstellt: %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Layout wirklich löschen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>Das Layout konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The deletion of the layout &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Löschen des Layouts „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The library holds no layout yet. Layout &gt; Save layout stores the window&apos;s layout under a name.</source>
        <translation>Die Bibliothek enthält noch kein Layout. Layout &gt; Layout speichern speichert das Layout des Fensters unter einem Namen.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Hinweis: Wählen Sie zuerst ein Modell.</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Modell und Ordner zuordnen</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Eigenschaften des Logs</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d.M.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Save log file to the library</source>
        <translation>Logdatei in der Bibliothek speichern</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log&lt;/b&gt;&lt;br&gt;The library did not accept it.</source>
        <translation>&lt;b&gt;Das Log kann nicht gespeichert werden&lt;/b&gt;&lt;br&gt;Die Bibliothek hat es nicht angenommen.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>Assign model and folder</source>
        <translation>Modell und Ordner zuordnen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Hinweis: Wählen Sie zuerst ein Modell.</translation>
    </message>
    <message>
        <source>Save log files to the library</source>
        <translation>Logdateien in der Bibliothek speichern</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log %1&lt;/b&gt;&lt;br&gt;The library did not accept it. The logs before it are saved.</source>
        <translation>&lt;b&gt;Das Log %1 kann nicht gespeichert werden&lt;/b&gt;&lt;br&gt;Die Bibliothek hat es nicht angenommen. Die Logs davor sind gespeichert.</translation>
    </message>
</context>
<context>
    <name>DialogPoslog</name>
    <message>
        <source>No records found.</source>
        <translation>Keine Aufzeichnungen gefunden.</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Poslog-Import</translation>
    </message>
    <message>
        <source>Poslog Importer Error</source>
        <translation>Fehler beim Poslog-Import</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Poslog logger did not deliver the tracks (error %1). The open log is unchanged; check the connection and try again.</source>
        <translation>&lt;b&gt;Fehler beim Laden der Aufzeichnung&lt;/b&gt;&lt;br&gt;&lt;br&gt;Der Poslog-Logger hat die Tracks nicht geliefert (Fehler %1). Das geöffnete Log ist unverändert; prüfen Sie die Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check that the Poslog logger is connected to the USB adapter and switched on, then choose Retry.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Prüfen Sie, ob der Poslog-Logger am USB-Adapter angeschlossen und eingeschaltet ist, und wählen Sie dann Wiederholen.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed. Once it is open again, the list of tracks is read anew.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die serielle Schnittstelle ist geschlossen. Sobald sie wieder geöffnet ist, wird die Liste der Tracks neu gelesen.</translation>
    </message>
</context>
<context>
    <name>DialogQuomax</name>
    <message>
        <source>Recordings</source>
        <translation>Aufzeichnungen</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>Kestro screen</source>
        <translation>Kestro-Bildschirm</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Quomax Error</source>
        <translation>Quomax-Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed: the recordings were not read. Once it is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Fehler beim Laden der Aufzeichnung&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die serielle Schnittstelle ist geschlossen: Die Aufzeichnungen wurden nicht gelesen. Sobald sie wieder geöffnet ist, werden die Aufzeichnungen des Terminals neu gelesen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported. Once the port is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Fehler beim Laden der Aufzeichnung&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Es wurde keine Aufzeichnung importiert. Sobald die Schnittstelle wieder geöffnet ist, werden die Aufzeichnungen des Terminals neu gelesen.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported; check the connection and try again.</source>
        <translation>&lt;b&gt;Fehler beim Laden der Aufzeichnung&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Es wurde keine Aufzeichnung importiert; prüfen Sie die Verbindung und versuchen Sie es erneut.</translation>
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
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Name des Layouts</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Bitte geben Sie den Namen des Layouts ein</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Layout-Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Das Layout kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The layout &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Layout „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>Save layout to the library</source>
        <translation>Layout in der Bibliothek speichern</translation>
    </message>
</context>
<context>
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Geräte-Updater</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Gewählter Port:</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Text löschen</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Gewähltes Update</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Nächstes Gerät...</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Datei wählen...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Geräte mit Platzhaltern filtern&lt;br/&gt;* – passt auf null oder mehr beliebige Zeichen&lt;br/&gt;? – passt auf genau ein beliebiges Zeichen&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Löscht den Filter</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d.M.yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Update-Modus wird eingestellt</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Serielle Schnittstelle geschlossen</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Update nicht gefunden</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Update-Datei öffnen</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>Binärdateien (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>Eigene Update-Datei. Drücken Sie &lt;b&gt;Aktualisieren&lt;/b&gt;, um das Update zu starten.</translation>
    </message>
    <message>
        <source>Help &gt; Check for updates downloads it from the update server. Without it, a firmware file can be chosen once a device is connected.</source>
        <translation>Hilfe &gt; Nach Updates suchen lädt sie vom Update-Server herunter. Ohne sie kann eine Firmware-Datei gewählt werden, sobald ein Gerät verbunden ist.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader: connect the device, then choose the file again.</source>
        <translation>Kein Gerät antwortet in seinem Bootloader: Schließen Sie das Gerät an und wählen Sie die Datei dann erneut.</translation>
    </message>
    <message>
        <source>Update from a file</source>
        <translation>Aktualisierung aus einer Datei</translation>
    </message>
    <message>
        <source>&lt;b&gt;Program the file %1 into the connected device?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Connected device: %2.&lt;br&gt;&lt;br&gt;A firmware file does not say which device it is made for, so this cannot be checked. A file made for another device can leave this one unusable.</source>
        <translation>&lt;b&gt;Die Datei %1 in das angeschlossene Gerät programmieren?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Angeschlossenes Gerät: %2.&lt;br&gt;&lt;br&gt;Eine Firmware-Datei gibt nicht an, für welches Gerät sie bestimmt ist, daher kann das nicht geprüft werden. Eine Datei für ein anderes Gerät kann dieses unbrauchbar machen.</translation>
    </message>
    <message>
        <source>The firmware catalogue %1 is refused: %2.</source>
        <translation>Der Firmware-Katalog %1 wird abgelehnt: %2.</translation>
    </message>
    <message>
        <source>The catalogue of device updates is missing</source>
        <translation>Der Katalog der Geräte-Updates fehlt</translation>
    </message>
</context>
<context>
    <name>DiskDownloader</name>
    <message>
        <source>another file is in its place</source>
        <translation>an seiner Stelle steht eine andere Datei</translation>
    </message>
</context>
<context>
    <name>DiskGuard</name>
    <message>
        <source>The transmitter is no longer connected (%1 is missing).</source>
        <translation>Der Sender ist nicht mehr angeschlossen (%1 fehlt).</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name the same model.</source>
        <translation>Das Laufwerk unter %1 ist nicht der Sender, für den dieser Assistent geöffnet wurde: Seine %2 nennt nicht dasselbe Modell.</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter may no longer be mounted there.</source>
        <translation>Das Laufwerk unter %1 ist nicht der Sender, für den dieser Assistent geöffnet wurde: Es hat keine %2. Der Sender ist dort vielleicht nicht mehr eingehängt.</translation>
    </message>
    <message>
        <source>The disk at %1 is no longer the one that was there before.</source>
        <translation>Der Datenträger unter %1 ist nicht mehr derselbe wie zuvor.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected or replaced.</source>
        <translation>Der Sender wurde getrennt oder ersetzt.</translation>
    </message>
    <message>
        <source>Another transmitter is connected at %1 in place of the one this step was started for.</source>
        <translation>An %1 ist ein anderer Sender angeschlossen als der, für den dieser Schritt begonnen wurde.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk is no longer mounted at %1: nothing of it is there now.</source>
        <translation>Der Datenträger des Senders ist nicht mehr unter %1 eingehängt: nichts davon ist jetzt dort.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected.</source>
        <translation>Der Sender wurde getrennt.</translation>
    </message>
    <message>
        <source>The transmitter was replaced: another transmitter&apos;s disk is at %1 now.</source>
        <translation>Der Sender wurde ersetzt: unter %1 ist jetzt der Datenträger eines anderen Senders.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk was unmounted: it was taken off %1 while the step ran.</source>
        <translation>Der Datenträger des Senders wurde ausgehängt: er wurde während des Schritts von %1 entfernt.</translation>
    </message>
    <message>
        <source>The disk that is at %1 now was not written to.</source>
        <translation>Auf den Datenträger, der jetzt unter %1 ist, wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>No transmitter is at %1 now, and no other disk was written to.</source>
        <translation>Unter %1 ist jetzt kein Sender, und auf keinen anderen Datenträger wurde geschrieben.</translation>
    </message>
</context>
<context>
    <name>DownloadLimits</name>
    <message>
        <source>The answer from %1 is larger than %2 bytes and is refused.</source>
        <translation>Die Antwort von %1 ist größer als %2 Bytes und wird abgelehnt.</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>the disk is full</source>
        <translation>das Laufwerk ist voll</translation>
    </message>
    <message>
        <source>the file is larger than the disk can hold</source>
        <translation>die Datei ist größer, als das Laufwerk fassen kann</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>das Laufwerk ist schreibgeschützt</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>an seiner Stelle steht ein Ordner</translation>
    </message>
    <message>
        <source>a file stands where a folder of its path should be</source>
        <translation>auf seinem Pfad steht eine Datei, wo ein Ordner sein müsste</translation>
    </message>
    <message>
        <source>it or its folder does not exist</source>
        <translation>es oder sein Ordner existiert nicht</translation>
    </message>
    <message>
        <source>the disk could not be read or written; check its connection</source>
        <translation>das Laufwerk konnte nicht gelesen oder beschrieben werden; prüfen Sie seine Verbindung</translation>
    </message>
</context>
<context>
    <name>FileReplace</name>
    <message>
        <source>a symbolic link is in its place</source>
        <translation>an seiner Stelle steht eine symbolische Verknüpfung</translation>
    </message>
    <message>
        <source>another file is in its place</source>
        <translation>an seiner Stelle steht eine andere Datei</translation>
    </message>
</context>
<context>
    <name>GPSMaps</name>
    <message>
        <source>roadmap</source>
        <translation>Straßenkarte</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>Satellit</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>Gelände</translation>
    </message>
    <message>
        <source>hybrid</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Straße</translation>
    </message>
    <message>
        <source>AerialWithLabels</source>
        <translation>Luftbild mit Beschriftung</translation>
    </message>
    <message>
        <source>No address of the %1 map service: set &quot;Maps-%1-Url&quot; in config.jsn or %2_URL.</source>
        <translation>Keine Adresse des Kartendienstes %1: Setzen Sie &quot;Maps-%1-Url&quot; in config.jsn oder %2_URL.</translation>
    </message>
    <message>
        <source>No API key of the %1 map service: set &quot;Maps-%1-Key&quot; in config.jsn or %2_KEY.</source>
        <translation>Kein API-Schlüssel des Kartendienstes %1: Setzen Sie &quot;Maps-%1-Key&quot; in config.jsn oder %2_KEY.</translation>
    </message>
    <message>
        <source>Error saving maps cache</source>
        <translation>Fehler beim Speichern des Kartenzwischenspeichers</translation>
    </message>
</context>
<context>
    <name>GpsParameterNames</name>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satelliten</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Ground Speed</source>
        <translation>Geschwindigkeit über Grund</translation>
    </message>
    <message>
        <source>Vertical Speed</source>
        <translation>Vertikalgeschwindigkeit</translation>
    </message>
    <message>
        <source>Magnetic Variation</source>
        <translation>Missweisung</translation>
    </message>
    <message>
        <source>Horizontal Accuracy</source>
        <translation>Horizontale Genauigkeit</translation>
    </message>
    <message>
        <source>Vertical Accuracy</source>
        <translation>Vertikale Genauigkeit</translation>
    </message>
</context>
<context>
    <name>HeldFolder</name>
    <message>
        <source>the path passes through a symbolic link</source>
        <translation>der Pfad führt über einen symbolischen Link</translation>
    </message>
    <message>
        <source>the name is absolute or leads out of its folder</source>
        <translation>der Name ist absolut oder führt aus seinem Ordner hinaus</translation>
    </message>
    <message>
        <source>something else was put at its name meanwhile</source>
        <translation>inzwischen wurde etwas anderes unter seinem Namen abgelegt</translation>
    </message>
    <message>
        <source>the path leads onto another disk or out of its folder</source>
        <translation>der Pfad führt auf einen anderen Datenträger oder aus seinem Ordner hinaus</translation>
    </message>
    <message>
        <source>a pipe, a socket or a device stands where a file should be</source>
        <translation>wo eine Datei sein sollte, steht eine Pipe, ein Socket oder ein Gerät</translation>
    </message>
    <message>
        <source>this system cannot open files confined to the transmitter&apos;s folder (openat2 is missing: Linux 5.6 or later is needed, and a sandbox must allow it)</source>
        <translation>dieses System kann keine Dateien öffnen, die auf den Ordner des Senders beschränkt sind (openat2 fehlt: Linux 5.6 oder neuer ist nötig, und eine Sandbox muss es erlauben)</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>KMLWriter</name>
    <message>
        <source>No coordinate parameters chosen</source>
        <translation>Keine Koordinatenparameter gewählt</translation>
    </message>
    <message>
        <source>The longitude parameter has no samples</source>
        <translation>Der Längengrad-Parameter hat keine Messwerte</translation>
    </message>
    <message>
        <source>The latitude parameter has no samples</source>
        <translation>Der Breitengrad-Parameter hat keine Messwerte</translation>
    </message>
    <message>
        <source>GPS tracklog</source>
        <translation>GPS-Streckenaufzeichnung</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Landung</translation>
    </message>
</context>
<context>
    <name>KVLLogLoader</name>
    <message>
        <source>the attribute id &quot;%1&quot; is no parameter number</source>
        <translation>die Attribut-ID &quot;%1&quot; ist keine Parameternummer</translation>
    </message>
    <message>
        <source>the attribute id %1 repeats</source>
        <translation>die Attribut-ID %1 kommt mehrfach vor</translation>
    </message>
    <message>
        <source>not readable as XML (%1)</source>
        <translation>nicht als XML lesbar (%1)</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>not a native log row</source>
        <translation>keine Zeile eines nativen Logs</translation>
    </message>
    <message>
        <source>the time %1 lies outside any log</source>
        <translation>die Zeit %1 liegt außerhalb jedes Logs</translation>
    </message>
    <message>
        <source>%1 decimal places lie outside 0 to %2</source>
        <translation>%1 Nachkommastellen liegen außerhalb von 0 bis %2</translation>
    </message>
    <message>
        <source>the sample type %1 lies outside %2 to %3</source>
        <translation>der Messwerttyp %1 liegt außerhalb von %2 bis %3</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>the time %1 lies too far from the log&apos;s other times</source>
        <translation>die Zeit %1 liegt zu weit von den übrigen Zeiten des Logs entfernt</translation>
    </message>
</context>
<context>
    <name>LogRemover</name>
    <message>
        <source>Deleting %1 was cancelled: it stays on the transmitter as it was.</source>
        <translation>Das Löschen von %1 wurde abgebrochen: Es bleibt unverändert auf dem Sender.</translation>
    </message>
    <message>
        <source>Deleting %1 was cancelled: only %2 were deleted, the rest stays on the transmitter.</source>
        <translation>Das Löschen von %1 wurde abgebrochen: Nur %2 wurden gelöscht, der Rest bleibt auf dem Sender.</translation>
    </message>
    <message>
        <source>something else was put in it meanwhile</source>
        <translation>inzwischen wurde etwas anderes hineingelegt</translation>
    </message>
    <message>
        <source>%1 was deleted from the transmitter that was at %2 when the step began.</source>
        <translation>%1 wurde von dem Sender gelöscht, der bei Beginn des Schritts unter %2 war.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 bleibt, wie es war, auf dem Sender, der bei Beginn des Schritts unter %2 war.</translation>
    </message>
    <message>
        <source>Of %1, only %2 were deleted from the transmitter that was at %3 when the step began.</source>
        <translation>Von %1 wurden nur %2 von dem Sender gelöscht, der bei Beginn des Schritts unter %3 war.</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Programmende</translation>
    </message>
</context>
<context>
    <name>LuaApp</name>
    <message>
        <source>The app &quot;%1&quot; cannot be installed: %2.</source>
        <translation>Die App „%1“ kann nicht installiert werden: %2.</translation>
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
        <translation>Datei</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Öffnet den Einstellungsdialog</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Beendet das Programm</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Logdatei öffnen</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Logdatei wählen und öffnen</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Werkzeugleisten zurücksetzen</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Setzt die Werkzeugleisten auf den Ausgangszustand zurück</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Layout speichern</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Layout laden</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Layout exportieren...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Exportiert das aktuelle Layout in eine Datei</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Layout importieren...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importiert ein Layout aus einer Datei</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Geräte-Updater</translation>
    </message>
    <message>
        <source>Quomax</source>
        <translation>Quomax</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Logdatei schließen</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Hilfe-Inhalt</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Änderungsprotokoll</translation>
    </message>
    <message>
        <source>Corvex Grand Emulator</source>
        <translation>Corvex-Grand-Emulator</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Wiedergabe/Pause</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Geschwindigkeit erhöhen</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Geschwindigkeit verringern</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Geschwindigkeit zurücksetzen</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Nächster Schritt</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Vorheriger Schritt</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Echtzeitaufzeichnung starten</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Poslog-Import</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Logdatei exportieren</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Sender-Assistent</translation>
    </message>
    <message>
        <source>Voltrim Update</source>
        <translation>Voltrim-Update</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Fehler beim Anlegen der Benutzerdaten</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Steuerung der Telemetrieaufzeichnung</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Echtzeit-Telemetrie starten</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Echtzeit-Telemetrie anhalten</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Echtzeit-Telemetrie beenden</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Steuerung der Telemetriewiedergabe</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Zeitposition</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Wiedergabe starten/anhalten</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Wiedergabe beenden</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</source>
        <translation>&lt;b&gt;Die Logdatei kann nicht geladen werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>Open ZARN Corvex log file</source>
        <translation>ZARN-Corvex-Logdatei öffnen</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Layout-Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Das Layout des Modells kann nicht geladen werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Das Standard-Layout wird geladen...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Die Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;Fehler beim Schreiben auf das Laufwerk</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Als KML-Datei speichern</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Sensorfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die KML-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Der Sensor existiert nicht&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Fehler beim KML-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die KML-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Serielle Schnittstelle verbunden</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Serielle Schnittstelle geschlossen</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Schwerer Fehler</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Sitzung des aktuellen Modells kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Layout speichern unter</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Layout importieren</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Layoutdatei kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Layoutdatei kann nicht importiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Die Standard-Layoutdatei kann nicht importiert werden&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Einstellungen nicht geladen&lt;/b&gt;&lt;br&gt;&lt;br&gt;Neuinitialisierung...</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Fehler beim Schließen</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Die Programmdaten können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Die Einstellungen können nicht gespeichert werden</translation>
    </message>
    <message>
        <source>New version of Voltrim is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Eine neue Version von Voltrim ist verfügbar: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Programm schließen und das Update herunterladen?</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Der Updater kann nicht gestartet werden, bitte aktualisieren Sie von Hand.</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Fehler beim Abrufen der Geräte-Updates</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Geräte-Updates werden heruntergeladen: %1 %</translation>
    </message>
    <message>
        <source>You are using the latest version of Voltrim (%1)</source>
        <translation>Sie verwenden die neueste Version von Voltrim (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Kein Update verfügbar: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to open the page:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Seite kann nicht geöffnet werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>index-en.html</source>
        <translation>index-de.html</translation>
    </message>
    <message>
        <source>changelog-en.html</source>
        <translation>changelog-de.html</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to start the emulator:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Der Emulator kann nicht gestartet werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Das Layout kann nicht geladen werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The serial port is closed: connect the USB serial adapter and choose its port at the right of the status bar.</source>
        <translation>Die serielle Schnittstelle ist geschlossen: Schließen Sie den USB-Seriell-Adapter an und wählen Sie seinen Anschluss rechts in der Statusleiste.</translation>
    </message>
    <message>
        <source>No Quomax terminal found: connect it to the USB serial adapter and choose the adapter&apos;s port at the right of the status bar.</source>
        <translation>Kein Quomax-Terminal gefunden: Schließen Sie es an den USB-Seriell-Adapter an und wählen Sie den Anschluss des Adapters rechts in der Statusleiste.</translation>
    </message>
    <message>
        <source>No transmitter disk found: plug the transmitter in by USB and mount its disk.</source>
        <translation>Kein Senderlaufwerk gefunden: Schließen Sie den Sender per USB an und hängen Sie sein Laufwerk ein.</translation>
    </message>
    <message>
        <source>Log files (*.log *.kvl *.nmea *.txt);;All files (*)</source>
        <translation>Logdateien (*.log *.kvl *.nmea *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files (*)</source>
        <translation>KML-Dateien (*.kml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files (*)</source>
        <translation>JSON-Datendateien (*.jsn);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d.M.yyyy hh:mm:ss</translation>
    </message>
    <message numerus="yes">
        <source>Unsaved logs</source>
        <translation>
            <numerusform>Nicht gespeichertes Log</numerusform>
            <numerusform>Nicht gespeicherte Logs</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;This log is not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;It was downloaded from a device or recorded, and exists nowhere else. Save it before the program closes?</source>
        <translation>&lt;b&gt;Dieses Log ist nicht in der Bibliothek gespeichert:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Es wurde von einem Gerät heruntergeladen oder aufgezeichnet und existiert nirgendwo sonst. Vor dem Schließen des Programms speichern?</translation>
    </message>
    <message numerus="yes">
        <source>&lt;b&gt;These %n logs are not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;They were downloaded from a device or recorded, and exist nowhere else. Save them before the program closes?</source>
        <translation>
            <numerusform>&lt;b&gt;%n Log ist nicht in der Bibliothek gespeichert:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Es wurde von einem Gerät heruntergeladen oder aufgezeichnet und existiert nirgendwo sonst. Vor dem Schließen des Programms speichern?</numerusform>
            <numerusform>&lt;b&gt;Diese %n Logs sind nicht in der Bibliothek gespeichert:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Sie wurden von einem Gerät heruntergeladen oder aufgezeichnet und existieren nirgendwo sonst. Vor dem Schließen des Programms speichern?</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved log</source>
        <translation>Nicht gespeichertes Log</translation>
    </message>
    <message>
        <source>The layout of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Layout des Modells „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <translation>Nicht mehr warten</translation>
    </message>
    <message>
        <source>&lt;b&gt;Waiting for another program that is writing the library.&lt;/b&gt;&lt;br&gt;&lt;br&gt;These changes are stored once it lets go:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Es wird auf ein anderes Programm gewartet, das in die Bibliothek schreibt.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Diese Änderungen werden gespeichert, sobald es sie freigibt:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message numerus="yes">
        <source>The program was asked to end: it waits at most %n s, and the application log names each change not stored by then.</source>
        <translation>
            <numerusform>Das Programm wurde aufgefordert, sich zu beenden: Es wartet höchstens %n s, und das Anwendungsprotokoll nennt jede Änderung, die bis dahin nicht gespeichert ist.</numerusform>
            <numerusform>Das Programm wurde aufgefordert, sich zu beenden: Es wartet höchstens %n s, und das Anwendungsprotokoll nennt jede Änderung, die bis dahin nicht gespeichert ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not stored</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <source>&lt;b&gt;The program no longer waits for these changes, which may not be stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;The application log names each one that was not stored.</source>
        <translation>&lt;b&gt;Das Programm wartet nicht mehr auf diese Änderungen, die daher möglicherweise nicht in der Bibliothek gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Das Anwendungsprotokoll nennt jede, die nicht gespeichert wurde.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Not stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Nicht in der Bibliothek gespeichert:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is set up anew.</source>
        <translation>&lt;b&gt;Fehler beim Laden der Bibliothek&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sie wird neu angelegt.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error updating the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;The library %1 could not be brought up to date: %2&lt;br&gt;&lt;br&gt;Sensor settings are not saved until it is.</source>
        <translation>&lt;b&gt;Fehler beim Aktualisieren der Bibliothek&lt;/b&gt;&lt;br&gt;&lt;br&gt;Die Bibliothek %1 konnte nicht auf den neuesten Stand gebracht werden: %2&lt;br&gt;&lt;br&gt;Bis dahin werden Sensoreinstellungen nicht gespeichert.</translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the library</source>
        <translation>Warten auf ein anderes Programm, das in die Bibliothek schreibt</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Backups viewer</source>
        <translation>Sicherungen anzeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Sicherung löschen</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Möchten Sie die Sicherung wirklich endgültig entfernen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Beim Entfernen der Sicherung ist ein Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Sicherungen anzeigen</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in the library.</source>
        <translation>Sicherungen des Senders in der Bibliothek durchsehen und entfernen.</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
</context>
<context>
    <name>ModelTableModel</name>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Modelldaten</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
</context>
<context>
    <name>MorChannel</name>
    <message>
        <source>Ch. </source>
        <translation>Kan. </translation>
    </message>
</context>
<context>
    <name>MorItem</name>
    <message>
        <source>read failed</source>
        <translation>Lesen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>MorRoot</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Einstellungen importieren</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Einstellungen exportieren &gt;&gt;</translation>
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
        <translation>Größe</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>Lesen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>NMEALogLoader</name>
    <message>
        <source>no sentence holds a valid GPS fix</source>
        <translation>kein Satz enthält eine gültige GPS-Position</translation>
    </message>
    <message>
        <source>no line is an NMEA sentence</source>
        <translation>keine Zeile ist ein NMEA-Satz</translation>
    </message>
    <message>
        <source>no NMEA sentence has a correct checksum</source>
        <translation>kein NMEA-Satz hat eine korrekte Prüfsumme</translation>
    </message>
</context>
<context>
    <name>NotAvailablePage</name>
    <message>
        <source>This task is not available in this version of Voltrim.</source>
        <translation>Diese Aufgabe ist in dieser Version von Voltrim nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>ParamCycle</name>
    <message>
        <source>Morlink: Device disconnected</source>
        <translation>Morlink: Gerät getrennt</translation>
    </message>
    <message>
        <source>Morlink: Error reading device</source>
        <translation>Morlink: Fehler beim Lesen des Geräts</translation>
    </message>
    <message>
        <source>Morlink: Error writing device</source>
        <translation>Morlink: Fehler beim Schreiben in das Gerät</translation>
    </message>
</context>
<context>
    <name>PoslogImporter</name>
    <message>
        <source>Download error</source>
        <translation>Fehler beim Herunterladen</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>USB-Adapter nicht gefunden</translation>
    </message>
    <message>
        <source>No Poslog module detected.</source>
        <translation>Kein Poslog-Modul erkannt.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger did not deliver track %1 completely.</source>
        <translation>Download-Fehler: Der Poslog-Logger hat den Track %1 nicht vollständig geliefert.</translation>
    </message>
    <message>
        <source>Track %1 holds no valid GPS fix.</source>
        <translation>Der Track %1 enthält keine gültige GPS-Position.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger made no progress with track %1 for %2 seconds.</source>
        <translation>Fehler beim Herunterladen: Der Poslog-Logger kam mit dem Track %1 %2 Sekunden lang nicht voran.</translation>
    </message>
    <message>
        <source>Download error: track %1 was not downloaded completely. %2</source>
        <translation>Fehler beim Herunterladen: Der Track %1 wurde nicht vollständig heruntergeladen. %2</translation>
    </message>
    <message>
        <source>The list of tracks is out of date: the connection to the Poslog logger was set up anew since it was read.</source>
        <translation>Die Liste der Tracks ist veraltet: Die Verbindung zum Poslog-Logger wurde seit dem Lesen neu aufgebaut.</translation>
    </message>
    <message>
        <source>Not downloaded either: %1.</source>
        <translation>Ebenfalls nicht heruntergeladen: %1.</translation>
    </message>
    <message>
        <source>Downloaded whole and kept: %1.</source>
        <translation>Vollständig heruntergeladen und behalten: %1.</translation>
    </message>
</context>
<context>
    <name>PoslogRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 Eintrag</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgramLaunch</name>
    <message>
        <source>%1 is not installed: there is no such program in %2.</source>
        <translation>%1 ist nicht installiert: In %2 gibt es kein solches Programm.</translation>
    </message>
    <message>
        <source>%1 is not a program that may be run.</source>
        <translation>%1 ist kein ausführbares Programm.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>QMXManager</name>
    <message>
        <source>Recording %1 holds no samples.</source>
        <translation>Die Aufzeichnung %1 enthält keine Messwerte.</translation>
    </message>
    <message>
        <source>The serial port was lost while recording %1 was read.</source>
        <translation>Die serielle Schnittstelle ging verloren, während die Aufzeichnung %1 gelesen wurde.</translation>
    </message>
    <message>
        <source>The Quomax terminal did not deliver recording %1.</source>
        <translation>Das Quomax-Terminal hat die Aufzeichnung %1 nicht geliefert.</translation>
    </message>
</context>
<context>
    <name>QMXRecordsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(%1 Ordner, %2 Logs)</translation>
    </message>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Neuer Ordner]</translation>
    </message>
</context>
<context>
    <name>QuickViewWidget</name>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Beim Laden der Grafik ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <source>Display error</source>
        <translation>Anzeigefehler</translation>
    </message>
    <message>
        <source>Latest values</source>
        <translation>Neueste Werte</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Werte unter dem Cursor</translation>
    </message>
</context>
<context>
    <name>RefusedFiles</name>
    <message>
        <source>the update server gives no usable destination on the transmitter&apos;s disk for %1</source>
        <translation>der Update-Server gibt für %1 kein brauchbares Ziel auf dem Senderlaufwerk an</translation>
    </message>
    <message>
        <source>the update server gives no web address (http or https) for %1</source>
        <translation>der Update-Server gibt für %1 keine Webadresse (http oder https) an</translation>
    </message>
    <message>
        <source>the update server gives no valid size for %1</source>
        <translation>der Update-Server gibt für %1 keine gültige Größe an</translation>
    </message>
    <message>
        <source>the update server gives no checksum for %1, so the file could not be verified</source>
        <translation>der Update-Server gibt für %1 keine Prüfsumme an, daher konnte die Datei nicht geprüft werden</translation>
    </message>
    <message>
        <source>its file &quot;%1&quot;</source>
        <translation>die Datei „%1“</translation>
    </message>
    <message>
        <source>its file entry number %1</source>
        <translation>den Dateieintrag Nummer %1</translation>
    </message>
    <message>
        <source>the update server does not say which update %1 belongs to</source>
        <translation>der Update-Server gibt nicht an, zu welchem Update %1 gehört</translation>
    </message>
    <message>
        <source>the update server gives more than one entry for %1</source>
        <translation>der Update-Server gibt für %1 mehr als einen Eintrag an</translation>
    </message>
    <message>
        <source>the update server gives %1 a destination that the transmitter&apos;s disk cannot hold: %2</source>
        <translation>der Update-Server gibt %1 ein Ziel, das der Datenträger des Senders nicht aufnehmen kann: %2</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Corvex-Senders</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your ZARN Corvex transmitter from backup.</source>
        <translation>Dieser Assistent führt Sie durch die Wiederherstellung Ihres ZARN-Corvex-Senders aus einer Sicherung.</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Ihr Sender wurde erfolgreich wiederhergestellt.</translation>
    </message>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Sender wiederherstellen</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Hilft Ihnen, Ihren Sender aus einer Sicherung wiederherzustellen.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Möchten Sie die Wiederherstellung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Corvex-Senders</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Wiederherstellung des Corvex-Senders</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Details der Sicherung</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Sicherungsdatei wählen:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Quelle der Sicherung wählen:</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Sicherungsdatei</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>&lt;b&gt;This backup was made of another transmitter.&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is a backup of a %1, but the connected transmitter is a %2. Do you want to restore it anyway?</source>
        <translation>&lt;b&gt;Diese Sicherung stammt von einem anderen Sender.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sie ist eine Sicherung eines %1, der angeschlossene Sender ist aber ein %2. Möchten Sie sie trotzdem wiederherstellen?</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Keine Sicherung gewählt</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Bitte wählen Sie eine Sicherung.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Keine Datei gewählt</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Bitte wählen Sie eine gültige Datei.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Ungültige Datei</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Die gewählte Datei ist keine gültige Sicherung. Bitte wählen Sie eine gültige Sicherung.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht erstellt werden. Die Wiederherstellung ist nicht möglich.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Die Sicherung kann nicht geöffnet werden. Bleibt das Problem bestehen, ist die Sicherung vermutlich beschädigt.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Wiederherstellung nicht möglich</translation>
    </message>
    <message>
        <source>Unable to write &quot;%1&quot; file.</source>
        <translation>Die Datei &quot;%1&quot; kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>sein Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>it is a symbolic link, which is never written to the transmitter</source>
        <translation>es ist ein symbolischer Link, der nie auf den Sender geschrieben wird</translation>
    </message>
    <message>
        <source>the file %1 stands where a folder is needed</source>
        <translation>die Datei %1 steht, wo ein Ordner nötig ist</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>der Ordner kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>The backup could not be read from the library.</source>
        <translation>Die Sicherung konnte nicht aus der Bibliothek gelesen werden.</translation>
    </message>
    <message>
        <source>None of the backup&apos;s files was written to it.</source>
        <translation>Keine der Dateien der Sicherung wurde darauf geschrieben.</translation>
    </message>
    <message>
        <source>All the backup&apos;s files were written to it before that.</source>
        <translation>Alle Dateien der Sicherung wurden zuvor darauf geschrieben.</translation>
    </message>
    <message>
        <source>Files written to the transmitter: %1 of the backup&apos;s %2; the others were not, and a file that was being written keeps its old content.</source>
        <translation>Auf den Sender geschriebene Dateien: %1 von %2 der Sicherung; die anderen nicht, und eine Datei, die gerade geschrieben wurde, behält ihren alten Inhalt.</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Nicht verbunden (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>The download of %1 does not match its SHA-1 digest.</source>
        <translation>Der Download von %1 stimmt nicht mit seiner SHA-1-Prüfsumme überein.</translation>
    </message>
    <message>
        <source>The download of %1 has no SHA-1 digest to be checked by, so it does not replace %2.</source>
        <translation>Der Download von %1 hat keine SHA-1-Prüfsumme, mit der er geprüft werden könnte, und ersetzt daher %2 nicht.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;: %2.</source>
        <translation>Die Ausgabedatei &apos;%1&apos; kann nicht gespeichert werden: %2.</translation>
    </message>
</context>
<context>
    <name>SerialComboBox</name>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
</context>
<context>
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1</source>
        <translation>Die serielle Schnittstelle %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port is closed.</source>
        <translation>Morlink: Das Gerät kann nicht gelesen werden, die serielle Schnittstelle ist geschlossen.</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port was lost: %1</source>
        <translation>Morlink: Das Gerät kann nicht gelesen werden, die serielle Schnittstelle ging verloren: %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed or unplugged.</source>
        <translation>Die serielle Schnittstelle %1 wurde geschlossen oder ausgesteckt.</translation>
    </message>
    <message>
        <source>System message: %1</source>
        <translation>Meldung des Systems: %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed.</source>
        <translation>Die serielle Schnittstelle %1 wurde geschlossen.</translation>
    </message>
</context>
<context>
    <name>ServerText</name>
    <message>
        <source>Shown in part: the text is longer than %1 bytes.</source>
        <translation>Teilweise angezeigt: Der Text ist länger als %1 Byte.</translation>
    </message>
    <message>
        <source>Shown in part: the text is longer than %1 characters.</source>
        <translation>Teilweise angezeigt: Der Text ist länger als %1 Zeichen.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 paragraphs and lines.</source>
        <translation>Teilweise angezeigt: Der Text hat mehr als %1 Absätze und Zeilen.</translation>
    </message>
    <message>
        <source>Shown in part: a list has more than %1 items.</source>
        <translation>Teilweise angezeigt: Eine Liste hat mehr als %1 Einträge.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 pictures.</source>
        <translation>Teilweise angezeigt: Der Text hat mehr als %1 Bilder.</translation>
    </message>
    <message>
        <source>Shown in part: the text&apos;s elements nest more than %1 deep.</source>
        <translation>Teilweise angezeigt: Die Elemente des Textes sind tiefer als %1 Ebenen verschachtelt.</translation>
    </message>
    <message>
        <source>Marks past %1 on one character are left out.</source>
        <translation>Kombinierende Zeichen über %1 hinaus an einem Zeichen werden weggelassen.</translation>
    </message>
    <message>
        <source>Not shown: reading the text took longer than %1 s.</source>
        <translation>Nicht angezeigt: Das Lesen des Textes dauerte länger als %1 s.</translation>
    </message>
    <message>
        <source>Shown in part: the text changes its format more than %1 times; the rest is plain.</source>
        <translation>Teilweise angezeigt: Der Text wechselt sein Format mehr als %1-mal; der Rest ist ohne Format.</translation>
    </message>
</context>
<context>
    <name>ServerTextReader</name>
    <message>
        <source>Not shown: %1 texts are waiting to be read.</source>
        <translation>Nicht angezeigt: %1 Texte warten darauf, gelesen zu werden.</translation>
    </message>
</context>
<context>
    <name>SideFileWriter</name>
    <message>
        <source>The new copy is not open.</source>
        <translation>Die neue Kopie ist nicht geöffnet.</translation>
    </message>
</context>
<context>
    <name>StagedFiles</name>
    <message>
        <source>%1 has its new content, but its old content cannot be removed from beside it.</source>
        <translation>%1 hat seinen neuen Inhalt, aber sein alter Inhalt kann daneben nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be moved aside: %2.</source>
        <translation>Die Datei %1 kann nicht beiseitegelegt werden: %2.</translation>
    </message>
    <message>
        <source>The new file %1 cannot take its name: %2.</source>
        <translation>Die neue Datei %1 kann ihren Namen nicht annehmen: %2.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Logdateien abgleichen</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Voltrim.</source>
        <translation>Gleicht die Logdateien des Senders mit Voltrim ab.</translation>
    </message>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Corvex-Log-Abgleich</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Voltrim.</source>
        <translation>Ihre Logdateien wurden erfolgreich mit Voltrim abgeglichen.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Corvex-Log-Abgleich</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Abgleichen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Möchten Sie den Abgleich abbrechen?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Der Sender wurde getrennt. Der Abgleich wird abgebrochen.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Keine Logdatei ausgewählt.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Wählen Sie mindestens eine Logdatei aus.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Logdatei löschen</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Beim Entfernen des Ordners ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Beim Entfernen der Logdatei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Nothing was written to the transmitter.</source>
        <translation>Auf den Sender wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>None of the %1 logs was imported into the library.</source>
        <translation>Keines der %1 Protokolle wurde in die Bibliothek importiert.</translation>
    </message>
    <message>
        <source>All %1 logs were imported into the library.</source>
        <translation>Alle %1 Protokolle wurden in die Bibliothek importiert.</translation>
    </message>
    <message>
        <source>Of the %1 logs, %2 were imported into the library and the others were not.</source>
        <translation>Von den %1 Protokollen wurden %2 in die Bibliothek importiert, die übrigen nicht.</translation>
    </message>
    <message>
        <source>Synchronization canceled</source>
        <translation>Synchronisierung abgebrochen</translation>
    </message>
    <message>
        <source>The log was not imported into the library.</source>
        <translation>Das Log wurde nicht in die Bibliothek importiert.</translation>
    </message>
    <message>
        <source>The log %1 was imported into the library.</source>
        <translation>Das Log %1 wurde in die Bibliothek importiert.</translation>
    </message>
    <message>
        <source>Of the %1 logs, only %2 was imported into the library; the others were not.</source>
        <translation>Von den %1 Logs wurde nur %2 in die Bibliothek importiert; die anderen nicht.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder %1 and the logs in it from the transmitter? They cannot be brought back.</source>
        <translation>Möchten Sie den Ordner %1 und die Logs darin wirklich vom Sender löschen? Sie lassen sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>Do you really want to delete %1 from the transmitter? It cannot be brought back.</source>
        <translation>Möchten Sie %1 wirklich vom Sender löschen? Es lässt sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>Your log file %1 has been successfully synchronized with Voltrim.</source>
        <translation>Ihre Logdatei %1 wurde erfolgreich mit Voltrim abgeglichen.</translation>
    </message>
    <message numerus="yes">
        <source>Your %n log files have been successfully synchronized with Voltrim:</source>
        <translation>
            <numerusform>Ihre %n Logdatei wurde erfolgreich mit Voltrim abgeglichen:</numerusform>
            <numerusform>Ihre %n Logdateien wurden erfolgreich mit Voltrim abgeglichen:</numerusform>
        </translation>
    </message>
    <message>
        <source>and one more.</source>
        <translation>und eine weitere.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>und %n weitere.</numerusform>
            <numerusform>und %n weitere.</numerusform>
        </translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Modell „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>There was nothing new to synchronize: the library holds these logs already.</source>
        <translation>Es gab nichts Neues abzugleichen: Die Bibliothek enthält diese Logs bereits.</translation>
    </message>
    <message>
        <source>Unable to save the log file to the library</source>
        <translation>Die Logdatei kann nicht in der Bibliothek gespeichert werden</translation>
    </message>
    <message>
        <source>Deleting %1.</source>
        <translation>%1 wird gelöscht.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Sender</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>Unable to load the log file</source>
        <translation>Die Logdatei kann nicht geladen werden</translation>
    </message>
    <message>
        <source>it is larger than any log</source>
        <translation>sie ist größer als jedes Log</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Die Logdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to read the log file</source>
        <translation>Die Logdatei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The model could not be created in the library.</source>
        <translation>Das Modell konnte in der Bibliothek nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>only files ending in .log, .kvl, .nmea or .txt are logs</source>
        <translation>nur Dateien mit der Endung .log, .kvl, .nmea oder .txt sind Logs</translation>
    </message>
    <message>
        <source>the stored log data is missing or damaged</source>
        <translation>die gespeicherten Logdaten fehlen oder sind beschädigt</translation>
    </message>
    <message>
        <source>no reader for logs of kind %1</source>
        <translation>kein Leser für Logs der Art %1</translation>
    </message>
    <message>
        <source>the log holds no samples</source>
        <translation>das Log enthält keine Messwerte</translation>
    </message>
</context>
<context>
    <name>TransmitterLogsModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Logdateien</translation>
    </message>
    <message>
        <source>only the day folders and the log files of the Log folder can be deleted</source>
        <translation>nur die Tagesordner und die Logdateien des Ordners Log können gelöscht werden</translation>
    </message>
    <message>
        <source>%1 (in the library)</source>
        <translation>%1 (in der Bibliothek)</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>ZARN Transmitter Wizard</source>
        <translation>ZARN-Sender-Assistent</translation>
    </message>
    <message>
        <source>The disk of %1 is no longer mounted, so the wizard cannot work on it. Plug the transmitter in again and open the wizard once it is listed.</source>
        <translation>Das Laufwerk von %1 ist nicht mehr eingehängt, daher kann der Assistent nicht damit arbeiten. Schließen Sie den Sender erneut an und öffnen Sie den Assistenten, sobald er aufgeführt ist.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected. Nothing is written to it until it is connected again.</source>
        <translation>Der Sender wurde getrennt. Bis er wieder angeschlossen ist, wird nichts auf ihn geschrieben.</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one, and what a step left on it is taken away when it is connected again.</source>
        <translation>An Stelle des Senders, mit dem dieser Assistent arbeitete, wurde ein anderer Sender desselben Modells angeschlossen, und der Assistent hat mit ihm neu begonnen. Auf den ersten wird nichts geschrieben; was ein Schritt auf ihm zurückließ, wird entfernt, sobald er wieder angeschlossen ist.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one.</source>
        <translation>Dort, wo der Sender war, mit dem dieser Assistent arbeitete, wurde ein Sender desselben Modells angeschlossen. Nichts unterscheidet die beiden, daher hat der Assistent mit ihm wie mit einem anderen neu begonnen, und auf den ersten wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one. What a step left on the first one for these files stays there: %1</source>
        <translation>Dort, wo der Sender war, mit dem dieser Assistent arbeitete, wurde ein Sender desselben Modells angeschlossen. Nichts unterscheidet die beiden, daher hat der Assistent mit ihm wie mit einem anderen neu begonnen, und auf den ersten wird nichts geschrieben. Was ein Schritt auf dem ersten für diese Dateien zurückließ, bleibt dort: %1</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one.</source>
        <translation>An Stelle des Senders, mit dem dieser Assistent arbeitete, wurde ein anderer Sender desselben Modells angeschlossen, und der Assistent hat mit ihm neu begonnen. Auf den ersten wird nichts geschrieben.</translation>
    </message>
</context>
<context>
    <name>TreeModel</name>
    <message>
        <source>The change of &quot;%1&quot; was not stored in the library.</source>
        <translation>Die Änderung von „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The move of &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Verschieben von „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The new entry &quot;%1&quot; was not stored in the library.</source>
        <translation>Der neue Eintrag „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The deletion of &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Löschen von „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: %2.</source>
        <translation>Das Update „%1“ kann nicht installiert werden: %2.</translation>
    </message>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: the update server gives no file for it.</source>
        <translation>Das Update „%1“ kann nicht installiert werden: Der Update-Server gibt dafür keine Datei an.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Update des Corvex-Senders</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>Im nächsten Schritt werden die Einstellungen Ihres Senders gesichert.

Wir empfehlen dringend, diesen Schritt auszuführen. Wenn Sie Ihre Einstellungen jedoch bereits gesichert haben
oder keine Sicherung wünschen, können Sie direkt zum Update springen.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Sicherung überspringen</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Update des Corvex-Senders</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Erkanntes Gerät</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Suche nach Updates...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Für Ihr Gerät wurden keine Updates gefunden.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Gefundene Updates:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Beim Herunterladen der Update-Liste ist ein Fehler aufgetreten. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Fehlermeldung:</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>It replaces the definition this computer downloaded on %1.</source>
        <translation>Sie ersetzt die Definition, die dieser Computer am %1 heruntergeladen hat.</translation>
    </message>
    <message>
        <source>This computer has no definition of device updates yet.</source>
        <translation>Dieser Computer hat noch keine Definition der Geräteaktualisierungen.</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available. %2&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>Eine neue Definition der Geräteaktualisierungen vom &lt;b&gt;%1&lt;/b&gt; ist verfügbar. %2&lt;br&gt;&lt;br&gt;Die Definition herunterladen?</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Möchten Sie das Update wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Update abgeschlossen.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Update abgebrochen.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Update des Corvex-Senders</translation>
    </message>
</context>
<context>
    <name>UpdateServer</name>
    <message>
        <source>Update server: %1 (the &quot;Update-Server&quot; setting in config.jsn)</source>
        <translation>Update-Server: %1 (die Einstellung &quot;Update-Server&quot; in config.jsn)</translation>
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
        <translation>Standard wiederherstellen</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Update des Corvex-Senders</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Dateibeschreibung</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Wählen Sie die Art des Updates:</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nichts ausgewählt</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Für das Update wurde nichts ausgewählt. Bitte wählen Sie mindestens einen Eintrag aus.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The update file &quot;%1&quot; is not installed: %2.</source>
        <translation>Die Update-Datei &quot;%1&quot; ist nicht installiert: %2.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exists. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Es gibt einen Ordner mit demselben Namen wie die Datei &quot;%1&quot;. Dieser Ordner kann nicht automatisch entfernt werden. Bitte entfernen Sie ihn von Hand und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Die Datei &quot;%1&quot; ist bereits aktuell und gültig.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Fehler beim Update.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device: %2.</source>
        <translation>Der Pfad &quot;%1&quot; kann auf dem Gerät nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>None of the update&apos;s files was installed.</source>
        <translation>Keine der Dateien des Updates wurde installiert.</translation>
    </message>
    <message>
        <source>All the update&apos;s files were installed on it before that.</source>
        <translation>Alle Dateien des Updates wurden zuvor darauf installiert.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, one was installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Von den %1 Dateien des Updates wurde eine installiert und die anderen nicht; eine Datei, die gerade geladen wurde, behält ihre alte Kopie.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, %2 were installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Von den %1 Dateien des Updates wurden %2 installiert und die anderen nicht; eine Datei, die gerade geladen wurde, behält ihre alte Kopie.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Update des Senders</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Bringen Sie Ihren Sender auf die neueste Version.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Update des Corvex-Senders</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your ZARN Corvex transmitter.</source>
        <translation>Dieser Assistent führt Sie durch das Update Ihres ZARN-Corvex-Senders.</translation>
    </message>
    <message>
        <source>The update files have been successfully installed to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>Die Update-Dateien wurden erfolgreich auf dem Sender installiert. Bitte trennen Sie ihn vom PC und starten Sie ihn neu.</translation>
    </message>
</context>
<context>
    <name>UpdatesDatabase</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 Version %3</translation>
    </message>
    <message>
        <source>its table &quot;files&quot; is computed by the file</source>
        <translation>seine Tabelle &quot;files&quot; wird von der Datei berechnet</translation>
    </message>
    <message>
        <source>it holds the trigger &quot;%1&quot;, which runs statements of the file&apos;s own</source>
        <translation>er enthält den Trigger &quot;%1&quot;, der eigene Anweisungen der Datei ausführt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in it is computed by the file</source>
        <translation>&quot;%1&quot; darin wird von der Datei berechnet</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; of its table &quot;files&quot; is computed by the file</source>
        <translation>die Spalte &quot;%1&quot; seiner Tabelle &quot;files&quot; wird von der Datei berechnet</translation>
    </message>
    <message>
        <source>its index &quot;%1&quot; is computed by the file</source>
        <translation>sein Index &quot;%1&quot; wird von der Datei berechnet</translation>
    </message>
</context>
<context>
    <name>UpdatesModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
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
        <translation>Sensorparameter hierher ziehen</translation>
    </message>
</context>
<context>
    <name>WidgetContainer</name>
    <message>
        <source>Model selection</source>
        <translation>Modellauswahl</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>GPS-Karte</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Verfügbare Telemetrie</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Geräte-Explorer</translation>
    </message>
    <message>
        <source>ZARN RSS reader</source>
        <translation>ZARN-RSS-Reader</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Aktuelle Werte</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Datentabelle</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Rundinstrument</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Voltrim: Data Window</source>
        <translation>Voltrim: Datenfenster</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Fenstertyp festlegen</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Fenster waagerecht hinzufügen</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Fenster senkrecht hinzufügen</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Fenster abdocken</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Fenstereigenschaften kopieren</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Fenstereigenschaften einfügen</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Fenster entfernen</translation>
    </message>
</context>
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Tabelleneigenschaften</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Abtastintervall:</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Werte interpolieren</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Glättet die Datentabelle</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Nur gültige Daten anzeigen</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Es werden nur gültige Werte angezeigt. Statt eines ungültigen Werts bleibt die Zelle leer.</translation>
    </message>
    <message>
        <source>Export to Excel...</source>
        <translation>Nach Excel exportieren...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Exportoptionen:</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Nach CSV exportieren...</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Menü der Datentabelle</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>&quot;%1&quot; entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Save as Excel sheet</source>
        <translation>Als Excel-Tabelle speichern</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Als CSV-Datei speichern</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Export in eine Excel-Datei...</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Export in eine CSV-Datei...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Excel Export Error</source>
        <translation>Fehler beim Excel-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export Excel file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Excel-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Fehler beim CSV-Export</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die CSV-Datei kann nicht exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The table ends before the log: it holds at most %1 rows. A longer sampling period takes in more of the log.</source>
        <translation>Die Tabelle endet vor dem Log: Sie fasst höchstens %1 Zeilen. Eine längere Abtastperiode erfasst mehr vom Log.</translation>
    </message>
    <message>
        <source>Excel files (*.xlsx);;All files (*)</source>
        <translation>Excel-Dateien (*.xlsx);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID: [%1:%2], Version %3, HW %4</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Angeschlossene Geräte</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Eigenschaften bearbeiten...</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Gerätedialog öffnen...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Öffnet den Dialog mit den Geräteeigenschaften</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Öffnet den Gerätedialog</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Alle Register anzeigen</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Zeigt alle Register des Geräts an</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Sensoren aktualisieren</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Aktualisiert die Sensorliste</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Sensor entfernen</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Automatic range</source>
        <translation>Automatischer Bereich</translation>
    </message>
    <message>
        <source>Dial properties</source>
        <translation>Eigenschaften des Rundinstruments</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Manueller Bereich: Maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Manueller Bereich: Minimum</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Visualization menu</source>
        <translation>Anzeigemenü</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Zeitraster anzeigen</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Zeitachse zurücksetzen</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Bild exportieren...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Farbschema</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Eigenschaften...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Automatischer Zoom</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Show alarms (1 item)</source>
        <translation>Alarme anzeigen (1 Eintrag)</translation>
    </message>
    <message numerus="yes">
        <source>Show alarms (%n items)</source>
        <translation>
            <numerusform>Alarme anzeigen (%n Eintrag)</numerusform>
            <numerusform>Alarme anzeigen (%n Einträge)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Exporteinstellungen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Exportiertes Bild&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Datei festlegen...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Bildbreite</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Bildhöhe</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>PNG-Bild exportieren</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Datei vorhanden</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Die Datei ist bereits vorhanden. Überschreiben?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save image:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Das Bild kann nicht gespeichert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Farbe festlegen...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Diagramm füllen</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Eigenschaften der [Y]-Achse</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Raster anzeigen</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Zeigt ein Raster auf der Y-Achse</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>[Y]-Achse sperren</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Schützt den Bereich vor versehentlichen Änderungen</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Automatischer Bereich</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Legt die angezeigten Einheiten fest</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Manueller Bereich: Maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Manueller Bereich: Minimum</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>In Einheit umrechnen</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Als Standardeigenschaften des Sensors festlegen</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Diagrammeigenschaften: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the default sensor properties&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Die Standardeigenschaften des Sensors können nicht gespeichert werden&lt;/b&gt;&lt;br&gt;Die Bibliothek hat die Änderung nicht angenommen.</translation>
    </message>
    <message>
        <source>The defaults of the sensor &quot;%1&quot; were not stored in the library.</source>
        <translation>Die Standardwerte des Sensors „%1“ wurden nicht in der Bibliothek gespeichert.</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Sensor param</source>
        <translation>Sensorparameter</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Nach KML exportieren...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Exportiert den GPS-Weg nach KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Sensoren löschen</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Löscht die Sensorliste</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Echtzeitaufzeichnung</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Startet/beendet die Echtzeitaufzeichnung</translation>
    </message>
    <message>
        <source>Unnamed sensor</source>
        <translation>Unbenannter Sensor</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>%1. Parameter</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>(1 item)</source>
        <translation>(1 Eintrag)</translation>
    </message>
    <message numerus="yes">
        <source>(%n items)</source>
        <translation>
            <numerusform>(%n Eintrag)</numerusform>
            <numerusform>(%n Einträge)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Export to KML...</source>
        <translation>Nach KML exportieren...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Kartenanbieter</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Legt Kartenanbieter und Kartentyp fest</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Kartenzwischenspeicher leeren</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Fixes of the track beyond 85.05° north or south cannot be drawn on this map: %1 left out.</source>
        <translation>Fixpunkte der Strecke jenseits von 85,05° Nord oder Süd kann diese Karte nicht zeichnen: %1 ausgelassen.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Karteneigenschaften</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Positionssensor</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breitengrad</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Längengrad</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Angezeigte Route begrenzen</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Nur die letzten anzeigen</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Linienfarbe ändern</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht festgelegt</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>New model</source>
        <translation>Neues Modell</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>Unable to rename</source>
        <translation>Umbenennen nicht möglich</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Name des Modells:</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Neues Modell]</translation>
    </message>
    <message>
        <source>Unable to create the model</source>
        <translation>Das Modell kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Name des Ordners:</translation>
    </message>
    <message>
        <source>Unable to create the folder</source>
        <translation>Der Ordner kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modelle</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Modell erstellen...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Modell bearbeiten...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Modell löschen</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Ordner erstellen...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Ordner löschen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Logdatei exportieren</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Datei löschen</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Modell und alle zugehörigen Daten wirklich löschen?</translation>
    </message>
    <message>
        <source>Unable to delete the model</source>
        <translation>Das Modell kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Unable to delete</source>
        <translation>Löschen nicht möglich</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Ordner und seinen gesamten Inhalt wirklich löschen?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Logdatei wirklich löschen?</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Als Logdatei speichern</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Die Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;Die Logdatei existiert nicht</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Die Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;Fehler beim Schreiben auf das Laufwerk</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files (*)</source>
        <translation>LOG-Dateien (*.log);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Unable to move</source>
        <translation>Verschieben nicht möglich</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Modell „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The change of a model to &quot;%1&quot; was not stored in the library.</source>
        <translation>Die Änderung eines Modells zu „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>The deletion of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>Das Löschen des Modells „%1“ wurde nicht in der Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;%1 ends in &quot;.%2&quot;, which names another format, but a log is written in Voltrim&apos;s own format. Choose a name ending in &quot;.log&quot;; the map&apos;s &quot;Export to KML...&quot; writes KML files.</source>
        <translation>&lt;b&gt;Die Logdatei kann nicht exportiert werden&lt;/b&gt;&lt;br&gt;%1 endet auf „.%2“, was ein anderes Format bezeichnet, aber ein Log wird im eigenen Format von Voltrim geschrieben. Wählen Sie einen Namen, der auf „.log“ endet; KML-Dateien schreibt „Nach KML exportieren...“ der Karte.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library is not available&lt;/b&gt;&lt;br&gt;Its file, data.sqlite, could not be read when Voltrim started.</source>
        <translation>&lt;b&gt;Die Bibliothek ist nicht verfügbar&lt;/b&gt;&lt;br&gt;Ihre Datei data.sqlite konnte beim Start von Voltrim nicht gelesen werden.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Die Bibliothek hat die Änderung nicht angenommen.</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkConfig</name>
    <message>
        <source>The file was made for another kind of device.</source>
        <translation>Die Datei wurde für eine andere Geräteart erstellt.</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Die Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file holds no device configuration, or a damaged one.</source>
        <translation>Die Datei enthält keine oder eine beschädigte Gerätekonfiguration.</translation>
    </message>
    <message>
        <source>The device&apos;s definition names no device kind.</source>
        <translation>Die Gerätedefinition nennt keine Geräteart.</translation>
    </message>
    <message>
        <source>Writing the file failed; a file of that name stays as it was.</source>
        <translation>Das Schreiben der Datei ist fehlgeschlagen; eine Datei dieses Namens bleibt unverändert.</translation>
    </message>
    <message>
        <source>The file is not a JSON document.</source>
        <translation>Die Datei ist kein JSON-Dokument.</translation>
    </message>
    <message>
        <source>Morlink Device Properties</source>
        <translation>Eigenschaften des Morlink-Geräts</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Fehler beim Laden der Gerätekonfigurationsdatei: %1</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Gerätefehler</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Geräteinformation</translation>
    </message>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Bitte aktualisieren Sie Ihr Gerät &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(erforderlich %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink for export</source>
        <translation>Morlink-Einstellungen exportieren</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Gerätekonfiguration kann&lt;br&gt; nicht in eine Datei exportiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink exported data</source>
        <translation>Exportierte Morlink-Daten öffnen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Die Gerätekonfiguration kann&lt;br&gt; nicht aus einer Datei importiert werden:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanal %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;The configuration pages cannot be shown.&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Die Konfigurationsseiten können nicht angezeigt werden.&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>%1 :: Morlink</source>
        <translation>%1 :: Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execute command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Befehl ausführen?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Fehler beim Ausführen des Befehls</translation>
    </message>
    <message>
        <source>JSON files (*.jsn);;All files (*)</source>
        <translation>JSON-Dateien (*.jsn);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkParams</name>
    <message>
        <source>Export settings to file...</source>
        <translation>Einstellungen in eine Datei exportieren...</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Einstellungen aus einer Datei importieren...</translation>
    </message>
    <message>
        <source>Morlink Device Properties: %1</source>
        <translation>Eigenschaften des Morlink-Geräts: %1</translation>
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
        <translation>http://localhost/de/rss/</translation>
    </message>
    <message>
        <source>The news could not be read. %1</source>
        <translation>Die Neuigkeiten konnten nicht gelesen werden. %1</translation>
    </message>
    <message>
        <source>The server at %1 answered %2 %3.</source>
        <translation>Der Server unter %1 antwortete %2 %3.</translation>
    </message>
    <message>
        <source>Asking %1 failed: %2.</source>
        <translation>Die Anfrage an %1 schlug fehl: %2.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on more than %2 times.</source>
        <translation>Der Server unter %1 hat die Neuigkeiten mehr als %2-mal weitergeleitet.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on to %2, an address the reader does not follow.</source>
        <translation>Der Server unter %1 hat die Neuigkeiten an %2 weitergeleitet, eine Adresse, der der Leser nicht folgt.</translation>
    </message>
    <message>
        <source>The answer from %1 is not a news feed. Line %3: %2</source>
        <translation>Die Antwort von %1 ist kein Nachrichten-Feed. Zeile %3: %2</translation>
    </message>
    <message>
        <source>The news feed at %1 holds no news.</source>
        <translation>Der Nachrichten-Feed unter %1 enthält keine Neuigkeiten.</translation>
    </message>
    <message>
        <source>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Details&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</translation>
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
        <translation>&quot;%1&quot; entfernen</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Alle entfernen</translation>
    </message>
</context>
<context>
    <name>WorkerProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Details ausblenden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Abgeschlossen.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Connect the transmitter again, then go back to start again.</source>
        <translation>Schließen Sie den Sender wieder an und gehen Sie dann zurück, um neu zu beginnen.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Wird angehalten...</translation>
    </message>
    <message>
        <source>The wizard starts again with the transmitter connected now.</source>
        <translation>Der Assistent beginnt neu mit dem jetzt angeschlossenen Sender.</translation>
    </message>
    <message>
        <source>Until that transmitter is connected again, what the task left on it for these files stays there: %1</source>
        <translation>Bis dieser Sender wieder verbunden ist, bleibt dort, was die Aufgabe für diese Dateien auf ihm hinterlassen hat: %1</translation>
    </message>
    <message>
        <source>What the task left on that transmitter for these files stays there: %1. Nothing tells it from another transmitter, so it is not taken away when it is connected again.</source>
        <translation>Was die Aufgabe auf diesem Sender für diese Dateien hinterlassen hat, bleibt dort: %1. Nichts unterscheidet ihn von einem anderen Sender, daher wird es nicht entfernt, wenn er wieder verbunden wird.</translation>
    </message>
    <message>
        <source>That transmitter was connected again, and what the task had left on it was taken away.</source>
        <translation>Dieser Sender wurde wieder verbunden, und was die Aufgabe auf ihm hinterlassen hatte, wurde entfernt.</translation>
    </message>
    <message>
        <source>The transmitter is connected again: go back to start again.</source>
        <translation>Der Sender ist wieder angeschlossen: gehen Sie zurück, um neu zu beginnen.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Sender</translation>
    </message>
</context>
</TS>
