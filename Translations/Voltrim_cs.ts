<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>AbstractDownloader</name>
    <message>
        <source>Only http and https downloads are allowed: %1</source>
        <translation>Povolena jsou jen stahování přes http a https: %1</translation>
    </message>
    <message>
        <source>Unable to write the download of %1: %2</source>
        <translation>Stažený soubor %1 nelze zapsat: %2</translation>
    </message>
    <message>
        <source>The download of %1 stopped: no data for %2 s.</source>
        <translation>Stahování %1 se zastavilo: žádná data po dobu %2 s.</translation>
    </message>
    <message>
        <source>Error transferring %1 - server replied: %2 %3</source>
        <translation>Chyba při přenosu %1 – server odpověděl: %2 %3</translation>
    </message>
</context>
<context>
    <name>AppInstall</name>
    <message>
        <source>The file &quot;%1&quot; of the app is not installed: %2.</source>
        <translation>Soubor &quot;%1&quot; aplikace není nainstalován: %2.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; hash validation failed.</source>
        <translation>Kontrolní součet souboru &quot;%1&quot; nesouhlasí.</translation>
    </message>
    <message>
        <source>Download aborted.</source>
        <translation>Stahování bylo přerušeno.</translation>
    </message>
    <message>
        <source>%1 stays on the transmitter as it was: none of the files fetched for it were put in place.</source>
        <translation>%1 zůstává na vysílači beze změny: žádný ze souborů pro ni stažených nebyl umístěn na své místo.</translation>
    </message>
    <message>
        <source>%1 was not installed: none of the files fetched for it were put in place.</source>
        <translation>%1 nebyla nainstalována: žádný ze souborů pro ni stažených nebyl umístěn na své místo.</translation>
    </message>
    <message>
        <source>None of them is left on the transmitter.</source>
        <translation>Žádný z nich na vysílači nezůstal.</translation>
    </message>
    <message>
        <source>Nothing tells that transmitter from another, so they stay on it when it is connected again.</source>
        <translation>Nic neodlišuje tento vysílač od jiného, proto na něm zůstanou, až bude znovu připojen.</translation>
    </message>
    <message>
        <source>They are taken away once it is connected again.</source>
        <translation>Budou odstraněny, jakmile bude znovu připojen.</translation>
    </message>
    <message>
        <source>%1 %2 was put on the transmitter that was at %3 when the step began.</source>
        <translation>%1 %2 byla umístěna na vysílač, který byl v %3, když krok začal.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 zůstává beze změny na vysílači, který byl v %2, když krok začal.</translation>
    </message>
    <message>
        <source>%1 was not installed on the transmitter that was at %2 when the step began.</source>
        <translation>%1 nebyla nainstalována na vysílač, který byl v %2, když krok začal.</translation>
    </message>
</context>
<context>
    <name>AppManagerPage</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Správce aplikací Lua</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>AppManagerPages</name>
    <message>
        <source>Lua App Manager</source>
        <translation>Správce aplikací Lua</translation>
    </message>
    <message>
        <source>Manage Lua applications in your Corvex transmitter.</source>
        <translation>Spravujte aplikace Lua ve svém vysílači Corvex.</translation>
    </message>
</context>
<context>
    <name>AppRemover</name>
    <message>
        <source>Uninstalling %1 was cancelled: the files deleted until then are gone, the others stay on the transmitter.</source>
        <translation>Odinstalace %1 byla zrušena: soubory smazané do té doby jsou pryč, ostatní zůstávají ve vysílači.</translation>
    </message>
    <message>
        <source>%1 cannot be deleted: %2.</source>
        <translation>%1 nelze smazat: %2.</translation>
    </message>
    <message>
        <source>%1 was removed from the transmitter that was at %2 when the step began.</source>
        <translation>%1 byla odstraněna z vysílače, který byl v %2, když krok začal.</translation>
    </message>
    <message>
        <source>The other files of %1 were removed from the transmitter that was at %2 when the step began.</source>
        <translation>Ostatní soubory %1 byly odstraněny z vysílače, který byl v %2, když krok začal.</translation>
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
        <translation>Verze: %1</translation>
    </message>
    <message>
        <source>Supported transmitters:</source>
        <translation>Podporované vysílače:</translation>
    </message>
</context>
<context>
    <name>AppsManager</name>
    <message>
        <source>Install</source>
        <translation>Instalovat</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Odinstalovat</translation>
    </message>
    <message>
        <source>Show only installed</source>
        <translation>Zobrazit jen nainstalované</translation>
    </message>
    <message>
        <source>Show only compatible</source>
        <translation>Zobrazit jen kompatibilní</translation>
    </message>
    <message>
        <source>Show only updatable</source>
        <translation>Zobrazit jen aktualizovatelné</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Hledat</translation>
    </message>
    <message>
        <source>%1 applications found.</source>
        <translation>Nalezené aplikace: %1.</translation>
    </message>
    <message>
        <source>Loading apps...</source>
        <translation>Načítání aplikací...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>Updating: %1.</source>
        <translation>Aktualizace: %1.</translation>
    </message>
    <message>
        <source>Installing: %1.</source>
        <translation>Instalace: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully installed.</source>
        <translation>%1 byla úspěšně nainstalována.</translation>
    </message>
    <message>
        <source>Failed to install %1.</source>
        <translation>%1 se nepodařilo nainstalovat.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Removing: %1.</source>
        <translation>Odebírání: %1.</translation>
    </message>
    <message>
        <source>%1 has been successfully uninstalled.</source>
        <translation>%1 byla úspěšně odinstalována.</translation>
    </message>
    <message>
        <source>Failed to uninstall %1.</source>
        <translation>%1 se nepodařilo odinstalovat.</translation>
    </message>
    <message>
        <source>An error occurred while downloading Lua-apps list. Try again later.</source>
        <translation>Při stahování seznamu aplikací Lua došlo k chybě. Zkuste to později.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Chybová zpráva:</translation>
    </message>
    <message>
        <source>Uninstall %1? Its files are deleted from the transmitter.</source>
        <translation>Odinstalovat %1? Jeho soubory budou z vysílače smazány.</translation>
    </message>
    <message>
        <source>%1 was updated to version %2.</source>
        <translation>%1 byla aktualizována na verzi %2.</translation>
    </message>
    <message>
        <source>%1 was installed.</source>
        <translation>%1 byla nainstalována.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Vysílač</translation>
    </message>
    <message>
        <source>%1 was uninstalled.</source>
        <translation>%1 byla odinstalována.</translation>
    </message>
</context>
<context>
    <name>ArchiveReader</name>
    <message>
        <source>the archive cannot reach the entry</source>
        <translation>archiv nedokáže položku najít</translation>
    </message>
    <message>
        <source>the data cannot be read</source>
        <translation>data nelze přečíst</translation>
    </message>
    <message>
        <source>the data cannot be decompressed</source>
        <translation>data nelze rozbalit</translation>
    </message>
    <message>
        <source>the data ends after %1 of its %2 bytes</source>
        <translation>data končí po %1 z %2 bajtů</translation>
    </message>
    <message>
        <source>the data is damaged (CRC mismatch)</source>
        <translation>data jsou poškozená (nesouhlasí CRC)</translation>
    </message>
</context>
<context>
    <name>BackupBackupProgressPage</name>
    <message>
        <source>Do you really want to cancel the backup process?</source>
        <translation>Opravdu chcete zálohování zrušit?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Záloha vysílače Corvex</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library.</source>
        <translation>Zálohu nebylo možné uložit do knihovny.</translation>
    </message>
    <message>
        <source>The backup &quot;%1&quot; was not stored in the library.</source>
        <translation>Záloha „%1“ nebyla uložena do knihovny.</translation>
    </message>
</context>
<context>
    <name>BackupInformationPage</name>
    <message>
        <source>Backup name</source>
        <translation>Název zálohy</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Save backup to a file</source>
        <translation>Uložit zálohu do souboru</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procházet...</translation>
    </message>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Záloha vysílače Corvex</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>Zálohovat</translation>
    </message>
    <message>
        <source>Backup location</source>
        <translation>Umístění zálohy</translation>
    </message>
    <message>
        <source>Backup contents</source>
        <translation>Obsah zálohy</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Soubor zálohy</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Please enter the backup name.</source>
        <translation>Zadejte prosím název zálohy.</translation>
    </message>
    <message>
        <source>Backup too large.</source>
        <translation>Záloha je příliš velká.</translation>
    </message>
    <message>
        <source>Large backup.</source>
        <translation>Velká záloha.</translation>
    </message>
    <message>
        <source>Invalid file location entered.</source>
        <translation>Zadané umístění souboru není platné.</translation>
    </message>
    <message>
        <source>Invalid file name entered.</source>
        <translation>Zadaný název souboru není platný.</translation>
    </message>
    <message>
        <source>Save backup to the library</source>
        <translation>Uložit zálohu do knihovny</translation>
    </message>
    <message>
        <source>Size of selected files is more than %1. A backup in the library may take at most %2. Deselect unnecessary files or save backup to a file.</source>
        <translation>Velikost vybraných souborů přesahuje %1. Záloha v knihovně smí zabírat nejvýše %2. Zrušte výběr nepotřebných souborů nebo zálohu uložte do souboru.</translation>
    </message>
    <message>
        <source>The selected files take %1; backups kept in the library should stay under %2. Do you want to continue?</source>
        <translation>Vybrané soubory zabírají %1; zálohy uložené v knihovně by měly zůstat pod %2. Chcete pokračovat?</translation>
    </message>
</context>
<context>
    <name>BackupPages</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Záloha vysílače Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through a backup process of your ZARN Corvex transmitter.</source>
        <translation>Tento průvodce vás provede zálohováním vašeho vysílače ZARN Corvex.</translation>
    </message>
    <message>
        <source>The transmitter backup has been successfully created.</source>
        <translation>Záloha vysílače byla úspěšně vytvořena.</translation>
    </message>
    <message>
        <source>Transmitter Backup</source>
        <translation>Záloha vysílače</translation>
    </message>
    <message>
        <source>Helps you to create a backup of your transmitter.</source>
        <translation>Pomůže vám vytvořit zálohu vysílače.</translation>
    </message>
</context>
<context>
    <name>BackupScope</name>
    <message>
        <source>Minimal</source>
        <translation>Minimální</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standardní</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Vlastní</translation>
    </message>
</context>
<context>
    <name>BackupSelectionPage</name>
    <message>
        <source>Corvex Transmitter Backup</source>
        <translation>Záloha vysílače Corvex</translation>
    </message>
    <message>
        <source>Select backup type:</source>
        <translation>Vyberte typ zálohy:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>&lt;b&gt;The transmitter&apos;s folders could not be read.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check the connection and try again.</source>
        <translation>&lt;b&gt;Složky vysílače nelze přečíst.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zkontrolujte připojení a zkuste to znovu.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The selection holds no file.&lt;/b&gt;&lt;br&gt;&lt;br&gt;A backup of it would be empty. Select a file, or a folder that holds files.</source>
        <translation>&lt;b&gt;Výběr neobsahuje žádný soubor.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Záloha by byla prázdná. Vyberte soubor nebo složku, která soubory obsahuje.</translation>
    </message>
</context>
<context>
    <name>BackupWorker</name>
    <message>
        <source>The backup archive could not be written (%1), backup process will be aborted. Check the free space of the temporary folder %2 and try again.</source>
        <translation>Archiv zálohy nelze zapsat (%1), zálohování bude přerušeno. Zkontrolujte volné místo v dočasné složce %2 a zkuste to znovu.</translation>
    </message>
    <message>
        <source>Could not create backup file, backup process will be aborted. Try again later.</source>
        <translation>Soubor zálohy nelze vytvořit, zálohování bude přerušeno. Zkuste to později znovu.</translation>
    </message>
    <message>
        <source>Unable to open the file</source>
        <translation>Soubor nelze otevřít</translation>
    </message>
    <message>
        <source>Unable to read the file</source>
        <translation>Soubor nelze přečíst</translation>
    </message>
    <message>
        <source>zip error %1</source>
        <translation>chyba zip %1</translation>
    </message>
    <message>
        <source>There was an error during creating backup file</source>
        <translation>Při vytváření souboru zálohy došlo k chybě</translation>
    </message>
    <message>
        <source>it lies outside the transmitter&apos;s disk</source>
        <translation>leží mimo disk vysílače</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>nelze jej otevřít</translation>
    </message>
    <message>
        <source>a file of that name exists already</source>
        <translation>soubor s tímto názvem již existuje</translation>
    </message>
    <message>
        <source>The backup would hold no file, so nothing was stored.</source>
        <translation>Záloha by neobsahovala žádný soubor, proto nebylo nic uloženo.</translation>
    </message>
    <message>
        <source>The backup could not be stored in the library: its temporary file could not be read back.</source>
        <translation>Zálohu nebylo možné uložit do knihovny: její dočasný soubor nešlo znovu přečíst.</translation>
    </message>
    <message>
        <source>No backup was stored, and nothing was written to the transmitter.</source>
        <translation>Žádná záloha nebyla uložena a na vysílač nebylo nic zapsáno.</translation>
    </message>
</context>
<context>
    <name>BackupsModel</name>
    <message>
        <source>Backup name</source>
        <translation>Název zálohy</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Vysílač</translation>
    </message>
    <message>
        <source>Creation date</source>
        <translation>Datum vytvoření</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>The deletion of the backup &quot;%1&quot; was not stored in the library.</source>
        <translation>Smazání zálohy „%1“ nebylo uloženo do knihovny.</translation>
    </message>
</context>
<context>
    <name>DataTableExport</name>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>The table has %1 rows; a worksheet holds at most %2.</source>
        <translation>Tabulka má %1 řádků; list pojme nejvýše %2.</translation>
    </message>
    <message>
        <source>The table has %1 columns; a worksheet holds at most %2.</source>
        <translation>Tabulka má %1 sloupců; list pojme nejvýše %2.</translation>
    </message>
</context>
<context>
    <name>DataTableWorkbook</name>
    <message>
        <source>The workbook could not be written (zip error %1).</source>
        <translation>Sešit se nepodařilo zapsat (chyba zip %1).</translation>
    </message>
</context>
<context>
    <name>DatabaseManager</name>
    <message>
        <source>Other work of this program kept the library busy.</source>
        <translation>Knihovnu zaměstnávala jiná práce tohoto programu.</translation>
    </message>
    <message>
        <source>The program ended before the change was written.</source>
        <translation>Program skončil dříve, než byla změna zapsána.</translation>
    </message>
    <message>
        <source>The defaults of %1 were not stored in the library.</source>
        <translation>Výchozí hodnoty senzorů %1 nebyly uloženy do knihovny.</translation>
    </message>
    <message>
        <source>The log &quot;%1&quot; was not stored in the library.</source>
        <translation>Záznam „%1“ nebyl uložen do knihovny.</translation>
    </message>
    <message>
        <source>The library is set up anew</source>
        <translation>Knihovna se zakládá znovu</translation>
    </message>
    <message>
        <source>The library could not carry out the change.</source>
        <translation>Knihovna nemohla změnu provést.</translation>
    </message>
    <message numerus="yes">
        <source>Another program is writing the library: this program waited %n s for it to finish, in vain. Close the other program and try again.</source>
        <translation>
            <numerusform>Do knihovny zapisuje jiný program: tento program marně čekal %n s, až skončí. Zavřete druhý program a zkuste to znovu.</numerusform>
            <numerusform>Do knihovny zapisuje jiný program: tento program marně čekal %n s, až skončí. Zavřete druhý program a zkuste to znovu.</numerusform>
            <numerusform>Do knihovny zapisuje jiný program: tento program marně čekal %n s, až skončí. Zavřete druhý program a zkuste to znovu.</numerusform>
        </translation>
    </message>
    <message>
        <source>The disk that holds the library is full.</source>
        <translation>Disk, na kterém je knihovna, je plný.</translation>
    </message>
    <message>
        <source>The library cannot be written: its file or its folder is read-only.</source>
        <translation>Do knihovny nelze zapisovat: její soubor nebo složka jsou jen pro čtení.</translation>
    </message>
    <message>
        <source>The library&apos;s file is damaged.</source>
        <translation>Soubor knihovny je poškozený.</translation>
    </message>
    <message>
        <source>The disk that holds the library could not be read or written.</source>
        <translation>Disk, na kterém je knihovna, nešlo číst nebo na něj zapisovat.</translation>
    </message>
    <message>
        <source>The library&apos;s file could not be opened.</source>
        <translation>Soubor knihovny nešlo otevřít.</translation>
    </message>
    <message>
        <source>The computer had not enough memory for the change.</source>
        <translation>Počítač neměl pro změnu dost paměti.</translation>
    </message>
    <message>
        <source>The change does not fit what the library holds.</source>
        <translation>Změna neodpovídá tomu, co knihovna obsahuje.</translation>
    </message>
    <message>
        <source>The library refused the change (error %1).</source>
        <translation>Knihovna změnu odmítla (chyba %1).</translation>
    </message>
</context>
<context>
    <name>Destination</name>
    <message>
        <source>it names no file</source>
        <translation>neuvádí žádný soubor</translation>
    </message>
    <message>
        <source>it leads out of the disk&apos;s root, or holds an empty name, &quot;.&quot; or &quot;..&quot;</source>
        <translation>vede mimo kořen disku nebo obsahuje prázdný název, &quot;.&quot; nebo &quot;..&quot;</translation>
    </message>
    <message>
        <source>a name in it holds one of the characters &lt; &gt; &quot; : \ | ? *, which the disk does not take</source>
        <translation>název v ní obsahuje jeden ze znaků &lt; &gt; &quot; : \ | ? *, které disk nepřijímá</translation>
    </message>
    <message>
        <source>a name in it holds a control character, a line break or half a character</source>
        <translation>název v ní obsahuje řídicí znak, zalomení řádku nebo polovinu znaku</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 characters</source>
        <translation>název v ní je delší než %1 znaků</translation>
    </message>
    <message>
        <source>a name in it is longer than %1 bytes in UTF-8</source>
        <translation>název v ní je v UTF-8 delší než %1 bajtů</translation>
    </message>
    <message>
        <source>a name in it ends in a dot or a space, which the disk drops</source>
        <translation>název v ní končí tečkou nebo mezerou, kterou disk vypouští</translation>
    </message>
    <message>
        <source>it is longer than %1 characters</source>
        <translation>je delší než %1 znaků</translation>
    </message>
</context>
<context>
    <name>DeviceRecordsDialog</name>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Načíst</translation>
    </message>
    <message>
        <source>Partly imported</source>
        <translation>Částečně importováno</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>Neimportováno</translation>
    </message>
</context>
<context>
    <name>DeviceUpdater</name>
    <message>
        <source>Please reconnect your device to the USB Adapter.</source>
        <translation>Připojte prosím zařízení znovu k USB adaptéru.</translation>
    </message>
    <message>
        <source>Device detected</source>
        <translation>Zařízení rozpoznáno</translation>
    </message>
    <message>
        <source>Error getting device info</source>
        <translation>Chyba při čtení informací o zařízení</translation>
    </message>
    <message>
        <source>Device Disconnected</source>
        <translation>Zařízení odpojeno</translation>
    </message>
    <message>
        <source>No firmware was chosen. Nothing was programmed.</source>
        <translation>Nebyl vybrán žádný firmware. Nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>The firmware image is empty or damaged. Nothing was programmed.</source>
        <translation>Obraz firmwaru je prázdný nebo poškozený. Nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>The firmware is meant for another device. Nothing was programmed.</source>
        <translation>Firmware je určen pro jiné zařízení. Nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>Unable to open the update file.</source>
        <translation>Soubor aktualizace nelze otevřít.</translation>
    </message>
    <message>
        <source>Error while programming the device. Please start the update again.</source>
        <translation>Chyba při programování zařízení. Spusťte prosím aktualizaci znovu.</translation>
    </message>
    <message>
        <source>Update finished</source>
        <translation>Aktualizace dokončena</translation>
    </message>
    <message>
        <source>The update was stopped before it finished. Please start the update again.</source>
        <translation>Aktualizace byla zastavena před dokončením. Spusťte prosím aktualizaci znovu.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader. Nothing was programmed.</source>
        <translation>V zavaděči neodpovídá žádné zařízení. Nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>Connected: ID = [%1:%2], Firmware ver.: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</source>
        <translation>Připojeno: ID = [%1:%2], verze firmwaru: &lt;b&gt;%3&lt;/b&gt; &lt;i&gt;(HW %4, BL %5)&lt;/i&gt;</translation>
    </message>
    <message>
        <source>The serial port was lost before programming began. Nothing was programmed.</source>
        <translation>Sériový port byl ztracen dříve, než programování začalo. Nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>The device stopped answering before programming began. Nothing was programmed.</source>
        <translation>Zařízení přestalo odpovídat dříve, než programování začalo. Nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>The serial port was lost after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>Sériový port byl ztracen poté, co zařízení potvrdilo %1 z %2 záznamů: jeho firmware je neúplný. Spusťte prosím aktualizaci znovu.</translation>
    </message>
    <message>
        <source>Programming failed after the device had confirmed %1 of %2 records: its firmware is incomplete. Please start the update again.</source>
        <translation>Programování selhalo poté, co zařízení potvrdilo %1 z %2 záznamů: jeho firmware je neúplný. Spusťte prosím aktualizaci znovu.</translation>
    </message>
    <message>
        <source>Programming had not begun: nothing was programmed.</source>
        <translation>Programování ještě nezačalo: nic nebylo naprogramováno.</translation>
    </message>
    <message>
        <source>Update finished: the file %1 was programmed.</source>
        <translation>Aktualizace dokončena: byl nahrán soubor %1.</translation>
    </message>
    <message>
        <source>Update finished: %1 version %2 was programmed.</source>
        <translation>Aktualizace dokončena: byl nahrán firmware %1 verze %2.</translation>
    </message>
</context>
<context>
    <name>Dial</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Přetáhněte parametr</translation>
    </message>
</context>
<context>
    <name>DialogConfig</name>
    <message>
        <source>Configuration</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Select communication port</source>
        <translation>Vyberte komunikační port</translation>
    </message>
    <message>
        <source>COM Port</source>
        <translation>Port COM</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Select joystick</source>
        <translation>Vyberte joystick</translation>
    </message>
    <message>
        <source>Use joystick</source>
        <translation>Používat joystick</translation>
    </message>
    <message>
        <source>Delete program cache</source>
        <translation>Smazat mezipaměť programu</translation>
    </message>
    <message>
        <source>Delete cached sensors</source>
        <translation>Smazat uložené senzory</translation>
    </message>
    <message>
        <source>Delete cached maps</source>
        <translation>Smazat uložené mapy</translation>
    </message>
    <message>
        <source>Delete cached firmware updates</source>
        <translation>Smazat uložené aktualizace firmwaru</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Check for updates on startup</source>
        <translation>Při spuštění hledat aktualizace</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Zařízení: %1</translation>
    </message>
    <message>
        <source>Test (%1)</source>
        <translation>Test (%1)</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>otevřen</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>zavřen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Žádný</translation>
    </message>
    <message>
        <source>%1	Axes: %2</source>
        <translation>%1	Osy: %2</translation>
    </message>
    <message numerus="yes">
        <source>Cached maps: %n file(s) could not be deleted, such as %1.</source>
        <translation>
            <numerusform>Uložené mapy: %n soubor nelze smazat, například %1.</numerusform>
            <numerusform>Uložené mapy: %n soubory nelze smazat, například %1.</numerusform>
            <numerusform>Uložené mapy: %n souborů nelze smazat, například %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cached firmware updates: %1.</source>
        <translation>Uložené aktualizace firmwaru: %1.</translation>
    </message>
    <message>
        <source>Delete cache (failed)</source>
        <translation>Smazat mezipaměť (selhalo)</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to delete the cache:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Mezipaměť nelze smazat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Delete cache (deleted)</source>
        <translation>Smazat mezipaměť (smazáno)</translation>
    </message>
    <message>
        <source>The deletion of the sensor defaults was not stored in the library.</source>
        <translation>Smazání výchozích hodnot senzorů nebylo uloženo do knihovny.</translation>
    </message>
    <message>
        <source>Cached sensors: the library refused to delete them.</source>
        <translation>Uložené senzory: knihovna je odmítla smazat.</translation>
    </message>
</context>
<context>
    <name>DialogEditLog</name>
    <message>
        <source>Edit log file</source>
        <translation>Upravit soubor logu</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Vlastnosti logu</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to change the log&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Log nelze změnit&lt;/b&gt;&lt;br&gt;Knihovna změnu nepřijala.</translation>
    </message>
</context>
<context>
    <name>DialogKMLExport</name>
    <message>
        <source>KML Export Properties</source>
        <translation>Vlastnosti exportu KML</translation>
    </message>
    <message>
        <source>Coordinate properties</source>
        <translation>Vlastnosti souřadnic</translation>
    </message>
    <message>
        <source>GPS Latitude</source>
        <translation>Zeměpisná šířka GPS</translation>
    </message>
    <message>
        <source>GPS Longitude</source>
        <translation>Zeměpisná délka GPS</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Nadmořská výška</translation>
    </message>
</context>
<context>
    <name>DialogLoadLayout</name>
    <message>
        <source>Select layout</source>
        <translation>Vyberte rozvržení</translation>
    </message>
    <message>
        <source>Select layout from the list</source>
        <translation>Vyberte rozvržení ze seznamu</translation>
    </message>
    <message>
        <source>Delete layout</source>
        <translation>Smazat rozvržení</translation>
    </message>
    <message>
        <source>Date: %1&lt;br&gt;%2</source>
        <translation>Datum: %1&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>d-M-yyyy</source>
        <translation>d. M. yyyy</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Created: %3&lt;/i&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;%2&lt;br&gt;&lt;br&gt;&lt;i&gt;Vytvořeno: %3&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Really delete layout?</source>
        <translation>Opravdu smazat rozvržení?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>The layout could not be deleted.</source>
        <translation>Rozvržení se nepodařilo smazat.</translation>
    </message>
    <message>
        <source>The deletion of the layout &quot;%1&quot; was not stored in the library.</source>
        <translation>Smazání rozvržení „%1“ nebylo uloženo do knihovny.</translation>
    </message>
    <message>
        <source>The library holds no layout yet. Layout &gt; Save layout stores the window&apos;s layout under a name.</source>
        <translation>Knihovna zatím neobsahuje žádné rozvržení. Rozvržení &gt; Uložit rozvržení uloží rozvržení okna pod zvoleným názvem.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLog</name>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Tip: Nejprve vyberte model.</translation>
    </message>
    <message>
        <source>Assign model and folder</source>
        <translation>Přiřaďte model a složku</translation>
    </message>
    <message>
        <source>Log properties</source>
        <translation>Vlastnosti logu</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d. M. yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Save log file to the library</source>
        <translation>Uložit soubor logu do knihovny</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log&lt;/b&gt;&lt;br&gt;The library did not accept it.</source>
        <translation>&lt;b&gt;Log nelze uložit&lt;/b&gt;&lt;br&gt;Knihovna jej nepřijala.</translation>
    </message>
</context>
<context>
    <name>DialogLoadLogs</name>
    <message>
        <source>Assign model and folder</source>
        <translation>Přiřaďte model a složku</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Hint: Select a model first.</source>
        <translation>Tip: Nejprve vyberte model.</translation>
    </message>
    <message>
        <source>Save log files to the library</source>
        <translation>Uložit soubory logů do knihovny</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save the log %1&lt;/b&gt;&lt;br&gt;The library did not accept it. The logs before it are saved.</source>
        <translation>&lt;b&gt;Log %1 nelze uložit&lt;/b&gt;&lt;br&gt;Knihovna jej nepřijala. Logy před ním jsou uloženy.</translation>
    </message>
</context>
<context>
    <name>DialogPoslog</name>
    <message>
        <source>No records found.</source>
        <translation>Nebyly nalezeny žádné záznamy.</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Záznamy</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Import z Poslogu</translation>
    </message>
    <message>
        <source>Poslog Importer Error</source>
        <translation>Chyba importu z Poslogu</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The Poslog logger did not deliver the tracks (error %1). The open log is unchanged; check the connection and try again.</source>
        <translation>&lt;b&gt;Chyba při načítání záznamu&lt;/b&gt;&lt;br&gt;&lt;br&gt;Logger Poslog nepředal trasy (chyba %1). Otevřený log zůstal beze změny; zkontrolujte připojení a zkuste to znovu.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Check that the Poslog logger is connected to the USB adapter and switched on, then choose Retry.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zkontrolujte, že je logger Poslog připojen k USB adaptéru a zapnut, a pak zvolte Opakovat.</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Opakovat</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed. Once it is open again, the list of tracks is read anew.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sériový port je zavřený. Jakmile bude znovu otevřen, seznam tras se načte znovu.</translation>
    </message>
</context>
<context>
    <name>DialogQuomax</name>
    <message>
        <source>Recordings</source>
        <translation>Záznamy</translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Zvukové soubory</translation>
    </message>
    <message>
        <source>Kestro screen</source>
        <translation>Obrazovka Kestro</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Název souboru</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Quomax Error</source>
        <translation>Chyba Quomaxu</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;The serial port is closed: the recordings were not read. Once it is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Chyba při načítání záznamu&lt;/b&gt;&lt;br&gt;&lt;br&gt;Sériový port je zavřený: záznamy nebyly načteny. Jakmile bude znovu otevřen, záznamy terminálu se načtou znovu.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported. Once the port is open again, the terminal&apos;s recordings are read anew.</source>
        <translation>&lt;b&gt;Chyba při načítání záznamu&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Nebyl importován žádný záznam. Jakmile bude port znovu otevřen, záznamy terminálu se načtou znovu.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading data record&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 No recording was imported; check the connection and try again.</source>
        <translation>&lt;b&gt;Chyba při načítání záznamu&lt;/b&gt;&lt;br&gt;&lt;br&gt;%1 Nebyl importován žádný záznam; zkontrolujte připojení a zkuste to znovu.</translation>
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
        <translation>Uložit rozvržení</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Obrázek</translation>
    </message>
    <message>
        <source>Layout name</source>
        <translation>Název rozvržení</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Please set the layout name</source>
        <translation>Zadejte prosím název rozvržení</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Chyba rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Rozvržení nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The layout &quot;%1&quot; was not stored in the library.</source>
        <translation>Rozvržení „%1“ nebylo uloženo do knihovny.</translation>
    </message>
    <message>
        <source>Save layout to the library</source>
        <translation>Uložit rozvržení do knihovny</translation>
    </message>
</context>
<context>
    <name>DialogUpdater</name>
    <message>
        <source>Device Updater</source>
        <translation>Aktualizace zařízení</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stav</translation>
    </message>
    <message>
        <source>Selected port:</source>
        <translation>Vybraný port:</translation>
    </message>
    <message>
        <source>Clear text</source>
        <translation>Vymazat text</translation>
    </message>
    <message>
        <source>Selected update</source>
        <translation>Vybraná aktualizace</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Next device...</source>
        <translation>Další zařízení...</translation>
    </message>
    <message>
        <source>Select a file...</source>
        <translation>Vybrat soubor...</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Přehled</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtr</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filter devices using wildcards&lt;br/&gt;* - matches zero or more of any characters&lt;br/&gt;? - matches any single character&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Filtrování zařízení pomocí zástupných znaků&lt;br/&gt;* – odpovídá žádnému nebo více libovolným znakům&lt;br/&gt;? – odpovídá jednomu libovolnému znaku&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Clears the Filter</source>
        <translation>Vymaže filtr</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>yyyy-M-d hh:mm:ss</source>
        <translation>d. M. yyyy hh:mm:ss</translation>
    </message>
    <message>
        <source>Setting updater mode</source>
        <translation>Přepínání do režimu aktualizace</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Sériový port je zavřený</translation>
    </message>
    <message>
        <source>Update not found</source>
        <translation>Aktualizace nenalezena</translation>
    </message>
    <message>
        <source>Open update file</source>
        <translation>Otevřít soubor aktualizace</translation>
    </message>
    <message>
        <source>Binary files (*.bin)</source>
        <translation>Binární soubory (*.bin)</translation>
    </message>
    <message>
        <source>Custom update file. Press &lt;b&gt;Update&lt;/b&gt; to start the update.</source>
        <translation>Vlastní soubor aktualizace. Aktualizaci spustíte tlačítkem &lt;b&gt;Aktualizovat&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Help &gt; Check for updates downloads it from the update server. Without it, a firmware file can be chosen once a device is connected.</source>
        <translation>Nabídka Nápověda &gt; Zkontrolovat aktualizace ji stáhne z aktualizačního serveru. Bez ní lze po připojení zařízení zvolit soubor firmwaru.</translation>
    </message>
    <message>
        <source>No device answers in its boot loader: connect the device, then choose the file again.</source>
        <translation>V zavaděči neodpovídá žádné zařízení: připojte zařízení a poté soubor vyberte znovu.</translation>
    </message>
    <message>
        <source>Update from a file</source>
        <translation>Aktualizace ze souboru</translation>
    </message>
    <message>
        <source>&lt;b&gt;Program the file %1 into the connected device?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Connected device: %2.&lt;br&gt;&lt;br&gt;A firmware file does not say which device it is made for, so this cannot be checked. A file made for another device can leave this one unusable.</source>
        <translation>&lt;b&gt;Naprogramovat soubor %1 do připojeného zařízení?&lt;/b&gt;&lt;br&gt;&lt;br&gt;Připojené zařízení: %2.&lt;br&gt;&lt;br&gt;Soubor firmwaru neuvádí, pro které zařízení je určen, proto to nelze ověřit. Soubor pro jiné zařízení může toto zařízení učinit nepoužitelným.</translation>
    </message>
    <message>
        <source>The firmware catalogue %1 is refused: %2.</source>
        <translation>Katalog firmwaru %1 byl odmítnut: %2.</translation>
    </message>
    <message>
        <source>The catalogue of device updates is missing</source>
        <translation>Katalog aktualizací zařízení chybí</translation>
    </message>
</context>
<context>
    <name>DiskDownloader</name>
    <message>
        <source>another file is in its place</source>
        <translation>na jeho místě je jiný soubor</translation>
    </message>
</context>
<context>
    <name>DiskGuard</name>
    <message>
        <source>The transmitter is no longer connected (%1 is missing).</source>
        <translation>Vysílač už není připojen (%1 chybí).</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: its %2 does not name the same model.</source>
        <translation>Disk v %1 není vysílač, pro který byl tento průvodce otevřen: jeho %2 neuvádí stejný model.</translation>
    </message>
    <message>
        <source>The disk at %1 is not the transmitter this wizard was opened for: it has no %2. The transmitter may no longer be mounted there.</source>
        <translation>Disk v %1 není vysílač, pro který byl tento průvodce otevřen: chybí na něm %2. Vysílač tam už možná není připojen.</translation>
    </message>
    <message>
        <source>The disk at %1 is no longer the one that was there before.</source>
        <translation>Disk v %1 už není ten, který tam byl předtím.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected or replaced.</source>
        <translation>Vysílač byl odpojen nebo vyměněn.</translation>
    </message>
    <message>
        <source>Another transmitter is connected at %1 in place of the one this step was started for.</source>
        <translation>V %1 je připojen jiný vysílač než ten, pro který byl tento krok zahájen.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk is no longer mounted at %1: nothing of it is there now.</source>
        <translation>Disk vysílače již není připojen v %1: nic z něj tam teď není.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected.</source>
        <translation>Vysílač byl odpojen.</translation>
    </message>
    <message>
        <source>The transmitter was replaced: another transmitter&apos;s disk is at %1 now.</source>
        <translation>Vysílač byl vyměněn: v %1 je teď disk jiného vysílače.</translation>
    </message>
    <message>
        <source>The transmitter&apos;s disk was unmounted: it was taken off %1 while the step ran.</source>
        <translation>Disk vysílače byl odpojen ze systému souborů: během kroku byl odebrán z %1.</translation>
    </message>
    <message>
        <source>The disk that is at %1 now was not written to.</source>
        <translation>Na disk, který je teď v %1, nebylo nic zapsáno.</translation>
    </message>
    <message>
        <source>No transmitter is at %1 now, and no other disk was written to.</source>
        <translation>V %1 teď není žádný vysílač a na žádný jiný disk nebylo nic zapsáno.</translation>
    </message>
</context>
<context>
    <name>DownloadLimits</name>
    <message>
        <source>The answer from %1 is larger than %2 bytes and is refused.</source>
        <translation>Odpověď z %1 je větší než %2 bajtů a byla odmítnuta.</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>the disk is full</source>
        <translation>disk je plný</translation>
    </message>
    <message>
        <source>the file is larger than the disk can hold</source>
        <translation>soubor je větší, než disk dokáže pojmout</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>disk je jen pro čtení</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>přístup odepřen</translation>
    </message>
    <message>
        <source>a folder is in its place</source>
        <translation>na jeho místě je složka</translation>
    </message>
    <message>
        <source>a file stands where a folder of its path should be</source>
        <translation>v cestě je soubor tam, kde má být složka</translation>
    </message>
    <message>
        <source>it or its folder does not exist</source>
        <translation>soubor nebo jeho složka neexistuje</translation>
    </message>
    <message>
        <source>the disk could not be read or written; check its connection</source>
        <translation>z disku nelze číst nebo na něj zapisovat; zkontrolujte jeho připojení</translation>
    </message>
</context>
<context>
    <name>FileReplace</name>
    <message>
        <source>a symbolic link is in its place</source>
        <translation>na jeho místě je symbolický odkaz</translation>
    </message>
    <message>
        <source>another file is in its place</source>
        <translation>na jeho místě je jiný soubor</translation>
    </message>
</context>
<context>
    <name>GPSMaps</name>
    <message>
        <source>roadmap</source>
        <translation>silniční mapa</translation>
    </message>
    <message>
        <source>satellite</source>
        <translation>satelitní</translation>
    </message>
    <message>
        <source>terrain</source>
        <translation>terén</translation>
    </message>
    <message>
        <source>hybrid</source>
        <translation>hybridní</translation>
    </message>
    <message>
        <source>Road</source>
        <translation>Silniční</translation>
    </message>
    <message>
        <source>AerialWithLabels</source>
        <translation>Letecká s popisky</translation>
    </message>
    <message>
        <source>No address of the %1 map service: set &quot;Maps-%1-Url&quot; in config.jsn or %2_URL.</source>
        <translation>Chybí adresa mapové služby %1: nastavte &quot;Maps-%1-Url&quot; v config.jsn nebo %2_URL.</translation>
    </message>
    <message>
        <source>No API key of the %1 map service: set &quot;Maps-%1-Key&quot; in config.jsn or %2_KEY.</source>
        <translation>Chybí klíč API mapové služby %1: nastavte &quot;Maps-%1-Key&quot; v config.jsn nebo %2_KEY.</translation>
    </message>
    <message>
        <source>Error saving maps cache</source>
        <translation>Chyba při ukládání mezipaměti map</translation>
    </message>
</context>
<context>
    <name>GpsParameterNames</name>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Zeměpisná šířka</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Zeměpisná délka</translation>
    </message>
    <message>
        <source>Satellites</source>
        <translation>Satelity</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Nadmořská výška</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Směr</translation>
    </message>
    <message>
        <source>Ground Speed</source>
        <translation>Rychlost vůči zemi</translation>
    </message>
    <message>
        <source>Vertical Speed</source>
        <translation>Vertikální rychlost</translation>
    </message>
    <message>
        <source>Magnetic Variation</source>
        <translation>Magnetická deklinace</translation>
    </message>
    <message>
        <source>Horizontal Accuracy</source>
        <translation>Vodorovná přesnost</translation>
    </message>
    <message>
        <source>Vertical Accuracy</source>
        <translation>Svislá přesnost</translation>
    </message>
</context>
<context>
    <name>HeldFolder</name>
    <message>
        <source>the path passes through a symbolic link</source>
        <translation>cesta vede přes symbolický odkaz</translation>
    </message>
    <message>
        <source>the name is absolute or leads out of its folder</source>
        <translation>název je absolutní nebo vede ven ze své složky</translation>
    </message>
    <message>
        <source>something else was put at its name meanwhile</source>
        <translation>mezitím bylo pod jeho jméno umístěno něco jiného</translation>
    </message>
    <message>
        <source>the path leads onto another disk or out of its folder</source>
        <translation>cesta vede na jiný disk nebo ven z jeho složky</translation>
    </message>
    <message>
        <source>a pipe, a socket or a device stands where a file should be</source>
        <translation>tam, kde má být soubor, je roura, soket nebo zařízení</translation>
    </message>
    <message>
        <source>this system cannot open files confined to the transmitter&apos;s folder (openat2 is missing: Linux 5.6 or later is needed, and a sandbox must allow it)</source>
        <translation>tento systém neumí otevírat soubory omezené na složku vysílače (chybí openat2: je potřeba Linux 5.6 nebo novější a sandbox jej musí povolit)</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
</context>
<context>
    <name>KMLWriter</name>
    <message>
        <source>No coordinate parameters chosen</source>
        <translation>Nebyly vybrány parametry souřadnic</translation>
    </message>
    <message>
        <source>The longitude parameter has no samples</source>
        <translation>Parametr zeměpisné délky nemá žádné hodnoty</translation>
    </message>
    <message>
        <source>The latitude parameter has no samples</source>
        <translation>Parametr zeměpisné šířky nemá žádné hodnoty</translation>
    </message>
    <message>
        <source>GPS tracklog</source>
        <translation>Záznam trasy GPS</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>Přistání</translation>
    </message>
</context>
<context>
    <name>KVLLogLoader</name>
    <message>
        <source>the attribute id &quot;%1&quot; is no parameter number</source>
        <translation>id atributu &quot;%1&quot; není číslo parametru</translation>
    </message>
    <message>
        <source>the attribute id %1 repeats</source>
        <translation>id atributu %1 se opakuje</translation>
    </message>
    <message>
        <source>not readable as XML (%1)</source>
        <translation>nelze číst jako XML (%1)</translation>
    </message>
</context>
<context>
    <name>LogFileLoader</name>
    <message>
        <source>line %1: %2</source>
        <translation>řádek %1: %2</translation>
    </message>
    <message>
        <source>not a native log row</source>
        <translation>není řádek nativního logu</translation>
    </message>
    <message>
        <source>the time %1 lies outside any log</source>
        <translation>čas %1 leží mimo jakýkoli log</translation>
    </message>
    <message>
        <source>%1 decimal places lie outside 0 to %2</source>
        <translation>%1 desetinných míst leží mimo rozsah 0 až %2</translation>
    </message>
    <message>
        <source>the sample type %1 lies outside %2 to %3</source>
        <translation>typ hodnoty %1 leží mimo rozsah %2 až %3</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Senzor</translation>
    </message>
    <message>
        <source>the time %1 lies too far from the log&apos;s other times</source>
        <translation>čas %1 leží příliš daleko od ostatních časů logu</translation>
    </message>
</context>
<context>
    <name>LogRemover</name>
    <message>
        <source>Deleting %1 was cancelled: it stays on the transmitter as it was.</source>
        <translation>Mazání %1 bylo zrušeno: ve vysílači zůstává, jak bylo.</translation>
    </message>
    <message>
        <source>Deleting %1 was cancelled: only %2 were deleted, the rest stays on the transmitter.</source>
        <translation>Mazání %1 bylo zrušeno: smazány byly jen %2, zbytek zůstává ve vysílači.</translation>
    </message>
    <message>
        <source>something else was put in it meanwhile</source>
        <translation>mezitím do ní bylo vloženo něco jiného</translation>
    </message>
    <message>
        <source>%1 was deleted from the transmitter that was at %2 when the step began.</source>
        <translation>%1 byl smazán z vysílače, který byl v %2, když krok začal.</translation>
    </message>
    <message>
        <source>%1 stays as it was on the transmitter that was at %2 when the step began.</source>
        <translation>%1 zůstává beze změny na vysílači, který byl v %2, když krok začal.</translation>
    </message>
    <message>
        <source>Of %1, only %2 were deleted from the transmitter that was at %3 when the step began.</source>
        <translation>Z %1 byly smazány jen %2 z vysílače, který byl v %3, když krok začal.</translation>
    </message>
</context>
<context>
    <name>Logger</name>
    <message>
        <source>Application exit</source>
        <translation>Ukončení aplikace</translation>
    </message>
</context>
<context>
    <name>LuaApp</name>
    <message>
        <source>The app &quot;%1&quot; cannot be installed: %2.</source>
        <translation>Aplikaci „%1“ nelze nainstalovat: %2.</translation>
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
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Rozvržení</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Přehrávání</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Nástroje</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Nápověda</translation>
    </message>
    <message>
        <source>Configuration...</source>
        <translation>Nastavení...</translation>
    </message>
    <message>
        <source>Opens configuraiton dialog</source>
        <translation>Otevře dialog nastavení</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>Exits the application</source>
        <translation>Ukončí aplikaci</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Open log file</source>
        <translation>Otevřít soubor logu</translation>
    </message>
    <message>
        <source>Select &amp; open log file</source>
        <translation>Vybere a otevře soubor logu</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Reset toolbars</source>
        <translation>Obnovit panely nástrojů</translation>
    </message>
    <message>
        <source>Reset toolbars to the default state</source>
        <translation>Vrátí panely nástrojů do výchozího stavu</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programu</translation>
    </message>
    <message>
        <source>Save layout</source>
        <translation>Uložit rozvržení</translation>
    </message>
    <message>
        <source>Load layout</source>
        <translation>Načíst rozvržení</translation>
    </message>
    <message>
        <source>Export layout...</source>
        <translation>Exportovat rozvržení...</translation>
    </message>
    <message>
        <source>Export current layout to file</source>
        <translation>Exportuje aktuální rozvržení do souboru</translation>
    </message>
    <message>
        <source>Import layout...</source>
        <translation>Importovat rozvržení...</translation>
    </message>
    <message>
        <source>Import layout from file</source>
        <translation>Importuje rozvržení ze souboru</translation>
    </message>
    <message>
        <source>Device Updater</source>
        <translation>Aktualizace zařízení</translation>
    </message>
    <message>
        <source>Quomax</source>
        <translation>Quomax</translation>
    </message>
    <message>
        <source>Close log file</source>
        <translation>Zavřít soubor logu</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Help contents</source>
        <translation>Obsah nápovědy</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Seznam změn</translation>
    </message>
    <message>
        <source>Corvex Grand Emulator</source>
        <translation>Emulátor Corvex Grand</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Vyhledat aktualizace</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Přehrát/pozastavit</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Increase Rate</source>
        <translation>Zvýšit rychlost</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Decrease Rate</source>
        <translation>Snížit rychlost</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Reset Rate</source>
        <translation>Výchozí rychlost</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Další krok</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Previous Step</source>
        <translation>Předchozí krok</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Start Real-Time Recording</source>
        <translation>Spustit záznam v reálném čase</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Poslog Import</source>
        <translation>Import z Poslogu</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exportovat soubor logu</translation>
    </message>
    <message>
        <source>Transmitter Wizard</source>
        <translation>Průvodce vysílačem</translation>
    </message>
    <message>
        <source>Voltrim Update</source>
        <translation>Aktualizace Voltrimu</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Error creating user data</source>
        <translation>Chyba při vytváření uživatelských dat</translation>
    </message>
    <message>
        <source>Telemetry recording controls</source>
        <translation>Ovládání záznamu telemetrie</translation>
    </message>
    <message>
        <source>Start real-time telemetry</source>
        <translation>Spustit telemetrii v reálném čase</translation>
    </message>
    <message>
        <source>Pause real-time telemetry</source>
        <translation>Pozastavit telemetrii v reálném čase</translation>
    </message>
    <message>
        <source>Stop real-time telemetry</source>
        <translation>Zastavit telemetrii v reálném čase</translation>
    </message>
    <message>
        <source>Telemetry playback controls</source>
        <translation>Ovládání přehrávání telemetrie</translation>
    </message>
    <message>
        <source>Position in time</source>
        <translation>Pozice v čase</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Start/pause playback</source>
        <translation>Spustit/pozastavit přehrávání</translation>
    </message>
    <message>
        <source>Stop playback</source>
        <translation>Zastavit přehrávání</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load the logfile:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</source>
        <translation>&lt;b&gt;Soubor logu nelze načíst:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;%2</translation>
    </message>
    <message>
        <source>Open ZARN Corvex log file</source>
        <translation>Otevřít soubor logu ZARN Corvex</translation>
    </message>
    <message>
        <source>Layout error</source>
        <translation>Chyba rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout for model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Loading default layout now...</source>
        <translation>&lt;b&gt;Rozvržení modelu nelze načíst:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Načítá se výchozí rozvržení...</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Soubor logu nelze exportovat&lt;/b&gt;&lt;br&gt;Chyba při zápisu na disk</translation>
    </message>
    <message>
        <source>Save as KML file</source>
        <translation>Uložit jako soubor KML</translation>
    </message>
    <message>
        <source>Sensor Error</source>
        <translation>Chyba senzoru</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Sensor doesn&apos;t exist&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor KML nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;Senzor neexistuje&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>KML Export Error</source>
        <translation>Chyba exportu KML</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export KML file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor KML nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Serial port connected</source>
        <translation>Sériový port je připojen</translation>
    </message>
    <message>
        <source>Serial port closed</source>
        <translation>Sériový port je zavřený</translation>
    </message>
    <message>
        <source>Critical Error</source>
        <translation>Kritická chyba</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>Znovu připojit</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save session for the current model:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Relaci aktuálního modelu nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Save layout as</source>
        <translation>Uložit rozvržení jako</translation>
    </message>
    <message>
        <source>Import layout</source>
        <translation>Importovat rozvržení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor rozvržení nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import layout file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor rozvržení nelze importovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import default layout file&lt;/b&gt;</source>
        <translation>&lt;b&gt;Soubor výchozího rozvržení nelze importovat&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Configuration not loaded&lt;/b&gt;&lt;br&gt;&lt;br&gt;Reinitializing...</source>
        <translation>&lt;b&gt;Nastavení nebylo načteno&lt;/b&gt;&lt;br&gt;&lt;br&gt;Probíhá nová inicializace...</translation>
    </message>
    <message>
        <source>Error while closing</source>
        <translation>Chyba při zavírání</translation>
    </message>
    <message>
        <source>Unable to save application data</source>
        <translation>Data aplikace nelze uložit</translation>
    </message>
    <message>
        <source>Unable to save configuration</source>
        <translation>Nastavení nelze uložit</translation>
    </message>
    <message>
        <source>New version of Voltrim is available: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Close the program and download the update?</source>
        <translation>Je k dispozici nová verze Voltrimu: &lt;b&gt;%1&lt;/b&gt;.&lt;br&gt;&lt;br&gt;Zavřít program a stáhnout aktualizaci?</translation>
    </message>
    <message>
        <source>Unable to start the updater, please update manually.</source>
        <translation>Aktualizační program nelze spustit, aktualizujte prosím ručně.</translation>
    </message>
    <message>
        <source>Error getting device updates</source>
        <translation>Chyba při stahování aktualizací zařízení</translation>
    </message>
    <message>
        <source>Downloading device updates: %1%</source>
        <translation>Stahování aktualizací zařízení: %1 %</translation>
    </message>
    <message>
        <source>You are using the latest version of Voltrim (%1)</source>
        <translation>Používáte nejnovější verzi Voltrimu (%1)</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Chyba připojení</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update not available: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Aktualizace není k dispozici: &lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to open the page:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Stránku nelze otevřít:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>index-en.html</source>
        <translation>index-cs.html</translation>
    </message>
    <message>
        <source>changelog-en.html</source>
        <translation>changelog-cs.html</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to start the emulator:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Emulátor nelze spustit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to load layout:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Rozvržení nelze načíst:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The serial port is closed: connect the USB serial adapter and choose its port at the right of the status bar.</source>
        <translation>Sériový port je zavřený: připojte USB sériový adaptér a zvolte jeho port vpravo na stavovém řádku.</translation>
    </message>
    <message>
        <source>No Quomax terminal found: connect it to the USB serial adapter and choose the adapter&apos;s port at the right of the status bar.</source>
        <translation>Nenalezen žádný terminál Quomax: připojte jej k USB sériovému adaptéru a zvolte port adaptéru vpravo na stavovém řádku.</translation>
    </message>
    <message>
        <source>No transmitter disk found: plug the transmitter in by USB and mount its disk.</source>
        <translation>Nenalezen žádný disk vysílače: připojte vysílač přes USB a připojte jeho disk.</translation>
    </message>
    <message>
        <source>Log files (*.log *.kvl *.nmea *.txt);;All files (*)</source>
        <translation>Soubory logů (*.log *.kvl *.nmea *.txt);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>KML files (*.kml);;All files (*)</source>
        <translation>Soubory KML (*.kml);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>JSON data files (*.jsn);;All files (*)</source>
        <translation>Datové soubory JSON (*.jsn);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>d-M-yyyy hh:mm:ss</source>
        <translation>d. M. yyyy hh:mm:ss</translation>
    </message>
    <message numerus="yes">
        <source>Unsaved logs</source>
        <translation>
            <numerusform>Neuložený log</numerusform>
            <numerusform>Neuložené logy</numerusform>
            <numerusform>Neuložené logy</numerusform>
        </translation>
    </message>
    <message>
        <source>&lt;b&gt;This log is not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;It was downloaded from a device or recorded, and exists nowhere else. Save it before the program closes?</source>
        <translation>&lt;b&gt;Tento log není uložen v knihovně:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Byl stažen ze zařízení nebo zaznamenán a nikde jinde neexistuje. Uložit ho před zavřením programu?</translation>
    </message>
    <message numerus="yes">
        <source>&lt;b&gt;These %n logs are not saved in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;They were downloaded from a device or recorded, and exist nowhere else. Save them before the program closes?</source>
        <translation>
            <numerusform>&lt;b&gt;Tento %n log není uložen v knihovně:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Byl stažen ze zařízení nebo zaznamenán a nikde jinde neexistuje. Uložit ho před zavřením programu?</numerusform>
            <numerusform>&lt;b&gt;Tyto %n logy nejsou uloženy v knihovně:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Byly staženy ze zařízení nebo zaznamenány a nikde jinde neexistují. Uložit je před zavřením programu?</numerusform>
            <numerusform>&lt;b&gt;Těchto %n logů není uloženo v knihovně:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Byly staženy ze zařízení nebo zaznamenány a nikde jinde neexistují. Uložit je před zavřením programu?</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved log</source>
        <translation>Neuložený log</translation>
    </message>
    <message>
        <source>The layout of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>Rozvržení modelu „%1“ nebylo uloženo do knihovny.</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Ukončování</translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <translation>Přestat čekat</translation>
    </message>
    <message>
        <source>&lt;b&gt;Waiting for another program that is writing the library.&lt;/b&gt;&lt;br&gt;&lt;br&gt;These changes are stored once it lets go:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Čeká se na jiný program, který zapisuje do knihovny.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Tyto změny se uloží, jakmile knihovnu uvolní:&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message numerus="yes">
        <source>The program was asked to end: it waits at most %n s, and the application log names each change not stored by then.</source>
        <translation>
            <numerusform>Program byl požádán o ukončení: čeká nejvýše %n s a protokol aplikace uvede každou změnu, která do té doby nebude uložena.</numerusform>
            <numerusform>Program byl požádán o ukončení: čeká nejvýše %n s a protokol aplikace uvede každou změnu, která do té doby nebude uložena.</numerusform>
            <numerusform>Program byl požádán o ukončení: čeká nejvýše %n s a protokol aplikace uvede každou změnu, která do té doby nebude uložena.</numerusform>
        </translation>
    </message>
    <message>
        <source>Not stored</source>
        <translation>Neuloženo</translation>
    </message>
    <message>
        <source>&lt;b&gt;The program no longer waits for these changes, which may not be stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;The application log names each one that was not stored.</source>
        <translation>&lt;b&gt;Program už na tyto změny nečeká, a nemusí tedy být uloženy do knihovny:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;Protokol aplikace uvede každou, která uložena nebyla.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Not stored in the library:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Neuloženo do knihovny:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error loading the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is set up anew.</source>
        <translation>&lt;b&gt;Chyba při načítání knihovny&lt;/b&gt;&lt;br&gt;&lt;br&gt;Zakládá se znovu.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Error updating the library&lt;/b&gt;&lt;br&gt;&lt;br&gt;The library %1 could not be brought up to date: %2&lt;br&gt;&lt;br&gt;Sensor settings are not saved until it is.</source>
        <translation>&lt;b&gt;Chyba při aktualizaci knihovny&lt;/b&gt;&lt;br&gt;&lt;br&gt;Knihovnu %1 nebylo možné aktualizovat: %2&lt;br&gt;&lt;br&gt;Dokud se to nepodaří, nastavení senzorů se neukládá.</translation>
    </message>
    <message>
        <source>Waiting for another program that is writing the library</source>
        <translation>Čeká se na jiný program, který zapisuje do knihovny</translation>
    </message>
</context>
<context>
    <name>ManageBackupsManagePage</name>
    <message>
        <source>Backups viewer</source>
        <translation>Prohlížeč záloh</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Delete backup</source>
        <translation>Smazat zálohu</translation>
    </message>
    <message>
        <source>Do you really want to permanently remove the backup?</source>
        <translation>Opravdu chcete zálohu trvale odstranit?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>There was an error while removing the backup.</source>
        <translation>Při odstraňování zálohy došlo k chybě.</translation>
    </message>
</context>
<context>
    <name>ManageBackupsPages</name>
    <message>
        <source>View backups</source>
        <translation>Zobrazit zálohy</translation>
    </message>
    <message>
        <source>Browse and remove transmitter backups in the library.</source>
        <translation>Procházení a odstraňování záloh vysílače v knihovně.</translation>
    </message>
</context>
<context>
    <name>ModelFolderTree</name>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Podrobnosti</translation>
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
        <translation>Název souboru</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>Snímek obrazovky</translation>
    </message>
    <message>
        <source>Model Data</source>
        <translation>Data modelu</translation>
    </message>
    <message>
        <source>Layout</source>
        <translation>Rozvržení</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Vytvořeno</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Změněno</translation>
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
        <translation>čtení selhalo</translation>
    </message>
</context>
<context>
    <name>MorRoot</name>
    <message>
        <source>Loading</source>
        <translation>Načítání</translation>
    </message>
    <message>
        <source>&lt;&lt; Import settings</source>
        <translation>&lt;&lt; Importovat nastavení</translation>
    </message>
    <message>
        <source>Export settings &gt;&gt;</source>
        <translation>Exportovat nastavení &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>MorlinkTableModel</name>
    <message>
        <source>Address</source>
        <translation>Adresa</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Vlastnosti</translation>
    </message>
    <message>
        <source>read failed</source>
        <translation>čtení selhalo</translation>
    </message>
</context>
<context>
    <name>NMEALogLoader</name>
    <message>
        <source>no sentence holds a valid GPS fix</source>
        <translation>žádná věta neobsahuje platnou polohu GPS</translation>
    </message>
    <message>
        <source>no line is an NMEA sentence</source>
        <translation>žádný řádek není věta NMEA</translation>
    </message>
    <message>
        <source>no NMEA sentence has a correct checksum</source>
        <translation>žádná věta NMEA nemá správný kontrolní součet</translation>
    </message>
</context>
<context>
    <name>NotAvailablePage</name>
    <message>
        <source>This task is not available in this version of Voltrim.</source>
        <translation>Tato úloha není v této verzi Voltrimu k dispozici.</translation>
    </message>
</context>
<context>
    <name>ParamCycle</name>
    <message>
        <source>Morlink: Device disconnected</source>
        <translation>Morlink: Zařízení odpojeno</translation>
    </message>
    <message>
        <source>Morlink: Error reading device</source>
        <translation>Morlink: Chyba při čtení zařízení</translation>
    </message>
    <message>
        <source>Morlink: Error writing device</source>
        <translation>Morlink: Chyba při zápisu do zařízení</translation>
    </message>
</context>
<context>
    <name>PoslogImporter</name>
    <message>
        <source>Download error</source>
        <translation>Chyba stahování</translation>
    </message>
    <message>
        <source>USB adapter not found</source>
        <translation>USB adaptér nebyl nalezen</translation>
    </message>
    <message>
        <source>No Poslog module detected.</source>
        <translation>Nebyl rozpoznán žádný modul Poslog.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger did not deliver track %1 completely.</source>
        <translation>Chyba stahování: záznamník Poslog nedodal trasu %1 celou.</translation>
    </message>
    <message>
        <source>Track %1 holds no valid GPS fix.</source>
        <translation>Trasa %1 neobsahuje žádnou platnou polohu GPS.</translation>
    </message>
    <message>
        <source>Download error: the Poslog logger made no progress with track %1 for %2 seconds.</source>
        <translation>Chyba stahování: záznamník Poslog se s trasou %1 po %2 sekund nepohnul dál.</translation>
    </message>
    <message>
        <source>Download error: track %1 was not downloaded completely. %2</source>
        <translation>Chyba stahování: trasa %1 nebyla stažena celá. %2</translation>
    </message>
    <message>
        <source>The list of tracks is out of date: the connection to the Poslog logger was set up anew since it was read.</source>
        <translation>Seznam tras je zastaralý: spojení s loggerem Poslog bylo od jeho načtení navázáno znovu.</translation>
    </message>
    <message>
        <source>Not downloaded either: %1.</source>
        <translation>Nestaženo ani: %1.</translation>
    </message>
    <message>
        <source>Downloaded whole and kept: %1.</source>
        <translation>Staženo celé a ponecháno: %1.</translation>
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
        <translation>Velikost</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 položka</translation>
    </message>
    <message numerus="yes">
        <source>%n items</source>
        <translation>
            <numerusform>%n položka</numerusform>
            <numerusform>%n položky</numerusform>
            <numerusform>%n položek</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProgramLaunch</name>
    <message>
        <source>%1 is not installed: there is no such program in %2.</source>
        <translation>%1 není nainstalován: v %2 žádný takový program není.</translation>
    </message>
    <message>
        <source>%1 is not a program that may be run.</source>
        <translation>%1 není program, který lze spustit.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>%1 nelze spustit: %2</translation>
    </message>
</context>
<context>
    <name>QMXManager</name>
    <message>
        <source>Recording %1 holds no samples.</source>
        <translation>Záznam %1 neobsahuje žádné vzorky.</translation>
    </message>
    <message>
        <source>The serial port was lost while recording %1 was read.</source>
        <translation>Sériový port byl ztracen během čtení záznamu %1.</translation>
    </message>
    <message>
        <source>The Quomax terminal did not deliver recording %1.</source>
        <translation>Terminál Quomax nedodal záznam %1.</translation>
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
        <translation>Velikost</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>(%1 folders, %2 logs)</source>
        <translation>(složky: %1, logy: %2)</translation>
    </message>
    <message>
        <source>Alarm: %1</source>
        <translation>Alarm: %1</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Senzor</translation>
    </message>
    <message>
        <source>[New Folder]</source>
        <translation>[Nová složka]</translation>
    </message>
</context>
<context>
    <name>QuickViewWidget</name>
    <message>
        <source>Error encountered while loading graphics</source>
        <translation>Při načítání grafiky došlo k chybě</translation>
    </message>
    <message>
        <source>Display error</source>
        <translation>Chyba zobrazení</translation>
    </message>
    <message>
        <source>Latest values</source>
        <translation>Poslední hodnoty</translation>
    </message>
    <message>
        <source>Values under cursor</source>
        <translation>Hodnoty pod kurzorem</translation>
    </message>
</context>
<context>
    <name>RefusedFiles</name>
    <message>
        <source>the update server gives no usable destination on the transmitter&apos;s disk for %1</source>
        <translation>aktualizační server neuvádí pro %1 použitelné umístění na disku vysílače</translation>
    </message>
    <message>
        <source>the update server gives no web address (http or https) for %1</source>
        <translation>aktualizační server neuvádí pro %1 webovou adresu (http nebo https)</translation>
    </message>
    <message>
        <source>the update server gives no valid size for %1</source>
        <translation>aktualizační server neuvádí pro %1 platnou velikost</translation>
    </message>
    <message>
        <source>the update server gives no checksum for %1, so the file could not be verified</source>
        <translation>aktualizační server neuvádí kontrolní součet pro %1, takže soubor nebylo možné ověřit</translation>
    </message>
    <message>
        <source>its file &quot;%1&quot;</source>
        <translation>soubor „%1“</translation>
    </message>
    <message>
        <source>its file entry number %1</source>
        <translation>položku souboru číslo %1</translation>
    </message>
    <message>
        <source>the update server does not say which update %1 belongs to</source>
        <translation>aktualizační server neuvádí, ke které aktualizaci patří %1</translation>
    </message>
    <message>
        <source>the update server gives more than one entry for %1</source>
        <translation>aktualizační server uvádí pro %1 více než jednu položku</translation>
    </message>
    <message>
        <source>the update server gives %1 a destination that the transmitter&apos;s disk cannot hold: %2</source>
        <translation>aktualizační server dává souboru %1 umístění, které disk vysílače nemůže pojmout: %2</translation>
    </message>
</context>
<context>
    <name>RestorePages</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Obnova vysílače Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through restoring your ZARN Corvex transmitter from backup.</source>
        <translation>Tento průvodce vás provede obnovou vysílače ZARN Corvex ze zálohy.</translation>
    </message>
    <message>
        <source>Your transmitter has been successfully recovered.</source>
        <translation>Vysílač byl úspěšně obnoven.</translation>
    </message>
    <message>
        <source>Recover the Transmitter</source>
        <translation>Obnovit vysílač</translation>
    </message>
    <message>
        <source>Helps you to restore your transmitter from a backup.</source>
        <translation>Pomůže vám obnovit vysílač ze zálohy.</translation>
    </message>
</context>
<context>
    <name>RestoreProgressPage</name>
    <message>
        <source>Do you really want to cancel the recovery process?</source>
        <translation>Opravdu chcete obnovu zrušit?</translation>
    </message>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Obnova vysílače Corvex</translation>
    </message>
</context>
<context>
    <name>RestoreSelectionPage</name>
    <message>
        <source>Corvex Transmitter Recovery</source>
        <translation>Obnova vysílače Corvex</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Backup details</source>
        <translation>Podrobnosti zálohy</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Obsah</translation>
    </message>
    <message>
        <source>Select your backup file:</source>
        <translation>Vyberte soubor zálohy:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Procházet...</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Select backup source:</source>
        <translation>Vyberte zdroj zálohy:</translation>
    </message>
    <message>
        <source>Backup file</source>
        <translation>Soubor zálohy</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>&lt;b&gt;This backup was made of another transmitter.&lt;/b&gt;&lt;br&gt;&lt;br&gt;It is a backup of a %1, but the connected transmitter is a %2. Do you want to restore it anyway?</source>
        <translation>&lt;b&gt;Tato záloha byla vytvořena z jiného vysílače.&lt;/b&gt;&lt;br&gt;&lt;br&gt;Je to záloha vysílače %1, ale připojený vysílač je %2. Chcete ji přesto obnovit?</translation>
    </message>
    <message>
        <source>No backup selected</source>
        <translation>Není vybrána žádná záloha</translation>
    </message>
    <message>
        <source>Please select backup.</source>
        <translation>Vyberte prosím zálohu.</translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation>Není vybrán žádný soubor</translation>
    </message>
    <message>
        <source>Please select a valid file.</source>
        <translation>Vyberte prosím platný soubor.</translation>
    </message>
    <message>
        <source>Invalid file</source>
        <translation>Neplatný soubor</translation>
    </message>
    <message>
        <source>Selected file is not a valid backup. Please select a valid backup.</source>
        <translation>Vybraný soubor není platná záloha. Vyberte prosím platnou zálohu.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Knihovna</translation>
    </message>
</context>
<context>
    <name>RestoreWorker</name>
    <message>
        <source>Unable to create &quot;%1&quot; file. Can&apos;t proceed to restoration.</source>
        <translation>Soubor &quot;%1&quot; nelze vytvořit. Obnovu nelze provést.</translation>
    </message>
    <message>
        <source>Unable to open the backup. If problem persists the backup is probably corrupted.</source>
        <translation>Zálohu nelze otevřít. Pokud problém přetrvává, je záloha pravděpodobně poškozená.</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Došlo k neočekávané chybě.</translation>
    </message>
    <message>
        <source>Unable to recover</source>
        <translation>Obnova není možná</translation>
    </message>
    <message>
        <source>Unable to write &quot;%1&quot; file.</source>
        <translation>Soubor &quot;%1&quot; nelze zapsat.</translation>
    </message>
    <message>
        <source>its name is not valid UTF-8</source>
        <translation>jeho název není platné UTF-8</translation>
    </message>
    <message>
        <source>it is a symbolic link, which is never written to the transmitter</source>
        <translation>je to symbolický odkaz, který se do vysílače nikdy nezapisuje</translation>
    </message>
    <message>
        <source>the file %1 stands where a folder is needed</source>
        <translation>soubor %1 stojí tam, kde je potřeba složka</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>složku nelze vytvořit</translation>
    </message>
    <message>
        <source>The backup could not be read from the library.</source>
        <translation>Zálohu nebylo možné načíst z knihovny.</translation>
    </message>
    <message>
        <source>None of the backup&apos;s files was written to it.</source>
        <translation>Žádný ze souborů zálohy na něj nebyl zapsán.</translation>
    </message>
    <message>
        <source>All the backup&apos;s files were written to it before that.</source>
        <translation>Všechny soubory zálohy na něj byly zapsány ještě předtím.</translation>
    </message>
    <message>
        <source>Files written to the transmitter: %1 of the backup&apos;s %2; the others were not, and a file that was being written keeps its old content.</source>
        <translation>Souborů zapsaných na vysílač: %1 z %2 souborů zálohy; ostatní zapsány nebyly a soubor, který se právě zapisoval, si ponechává svůj starý obsah.</translation>
    </message>
</context>
<context>
    <name>SDLJoystick</name>
    <message>
        <source>Not connected (%1)</source>
        <translation>Nepřipojen (%1)</translation>
    </message>
</context>
<context>
    <name>SaveFileDownloader</name>
    <message>
        <source>The download of %1 does not match its SHA-1 digest.</source>
        <translation>Stažený soubor %1 neodpovídá svému otisku SHA-1.</translation>
    </message>
    <message>
        <source>The download of %1 has no SHA-1 digest to be checked by, so it does not replace %2.</source>
        <translation>Stažený soubor %1 nemá otisk SHA-1, podle kterého by se dal ověřit, a proto nenahradí %2.</translation>
    </message>
    <message>
        <source>Unable to save output file &apos;%1&apos;: %2.</source>
        <translation>Výstupní soubor &apos;%1&apos; nelze uložit: %2.</translation>
    </message>
</context>
<context>
    <name>SerialComboBox</name>
    <message>
        <source>None</source>
        <translation>Žádný</translation>
    </message>
</context>
<context>
    <name>SerialPortWrapper</name>
    <message>
        <source>Unable to open serial port %1</source>
        <translation>Sériový port %1 nelze otevřít</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port is closed.</source>
        <translation>Morlink: Zařízení nelze přečíst, sériový port je zavřený.</translation>
    </message>
    <message>
        <source>Morlink: The device cannot be read, the serial port was lost: %1</source>
        <translation>Morlink: Zařízení nelze přečíst, sériový port byl ztracen: %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed or unplugged.</source>
        <translation>Sériový port %1 byl zavřen nebo odpojen.</translation>
    </message>
    <message>
        <source>System message: %1</source>
        <translation>Hlášení systému: %1</translation>
    </message>
    <message>
        <source>The serial port %1 was closed.</source>
        <translation>Sériový port %1 byl zavřen.</translation>
    </message>
</context>
<context>
    <name>ServerText</name>
    <message>
        <source>Shown in part: the text is longer than %1 bytes.</source>
        <translation>Zobrazeno zčásti: text je delší než %1 bajtů.</translation>
    </message>
    <message>
        <source>Shown in part: the text is longer than %1 characters.</source>
        <translation>Zobrazeno zčásti: text je delší než %1 znaků.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 paragraphs and lines.</source>
        <translation>Zobrazeno zčásti: text má více než %1 odstavců a řádků.</translation>
    </message>
    <message>
        <source>Shown in part: a list has more than %1 items.</source>
        <translation>Zobrazeno zčásti: seznam má více než %1 položek.</translation>
    </message>
    <message>
        <source>Shown in part: the text has more than %1 pictures.</source>
        <translation>Zobrazeno zčásti: text má více než %1 obrázků.</translation>
    </message>
    <message>
        <source>Shown in part: the text&apos;s elements nest more than %1 deep.</source>
        <translation>Zobrazeno zčásti: prvky textu jsou vnořeny hlouběji než %1 úrovní.</translation>
    </message>
    <message>
        <source>Marks past %1 on one character are left out.</source>
        <translation>Diakritická znaménka nad %1 na jednom znaku jsou vynechána.</translation>
    </message>
    <message>
        <source>Not shown: reading the text took longer than %1 s.</source>
        <translation>Nezobrazeno: čtení textu trvalo déle než %1 s.</translation>
    </message>
    <message>
        <source>Shown in part: the text changes its format more than %1 times; the rest is plain.</source>
        <translation>Zobrazeno zčásti: text mění formát více než %1krát; zbytek je prostý text.</translation>
    </message>
</context>
<context>
    <name>ServerTextReader</name>
    <message>
        <source>Not shown: %1 texts are waiting to be read.</source>
        <translation>Nezobrazeno: na přečtení čeká %1 textů.</translation>
    </message>
</context>
<context>
    <name>SideFileWriter</name>
    <message>
        <source>The new copy is not open.</source>
        <translation>Nová kopie není otevřená.</translation>
    </message>
</context>
<context>
    <name>StagedFiles</name>
    <message>
        <source>%1 has its new content, but its old content cannot be removed from beside it.</source>
        <translation>%1 má nový obsah, ale jeho původní obsah vedle něj nelze odstranit.</translation>
    </message>
    <message>
        <source>The file %1 cannot be moved aside: %2.</source>
        <translation>Soubor %1 nelze odsunout stranou: %2.</translation>
    </message>
    <message>
        <source>The new file %1 cannot take its name: %2.</source>
        <translation>Nový soubor %1 nemůže převzít své jméno: %2.</translation>
    </message>
</context>
<context>
    <name>SyncLogsPages</name>
    <message>
        <source>Synchronize log files</source>
        <translation>Synchronizovat soubory logů</translation>
    </message>
    <message>
        <source>Synchronize the transmitter log files with Voltrim.</source>
        <translation>Synchronizuje soubory logů vysílače s Voltrimem.</translation>
    </message>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Synchronizace logů Corvex</translation>
    </message>
    <message>
        <source>Your log files have been successfully synchronized with Voltrim.</source>
        <translation>Soubory logů byly úspěšně synchronizovány s Voltrimem.</translation>
    </message>
</context>
<context>
    <name>SyncLogsSyncPage</name>
    <message>
        <source>Corvex Log Sync</source>
        <translation>Synchronizace logů Corvex</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>Synchronizovat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Do you want to abort the synchronization?</source>
        <translation>Chcete synchronizaci přerušit?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Transmitter disconnected. Aborting synchronization.</source>
        <translation>Vysílač byl odpojen. Synchronizace se přerušuje.</translation>
    </message>
    <message>
        <source>No log file selected.</source>
        <translation>Není vybrán žádný soubor logu.</translation>
    </message>
    <message>
        <source>Select at least one log file.</source>
        <translation>Vyberte alespoň jeden soubor logu.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Smazat složku</translation>
    </message>
    <message>
        <source>Delete log file</source>
        <translation>Smazat soubor logu</translation>
    </message>
    <message>
        <source>There was an error during removing the folder.</source>
        <translation>Při odstraňování složky došlo k chybě.</translation>
    </message>
    <message>
        <source>There was an error during removing the log file.</source>
        <translation>Při odstraňování souboru logu došlo k chybě.</translation>
    </message>
    <message>
        <source>Nothing was written to the transmitter.</source>
        <translation>Do vysílače nebylo nic zapsáno.</translation>
    </message>
    <message>
        <source>None of the %1 logs was imported into the library.</source>
        <translation>Žádný z %1 logů nebyl importován do knihovny.</translation>
    </message>
    <message>
        <source>All %1 logs were imported into the library.</source>
        <translation>Všechny logy (%1) byly importovány do knihovny.</translation>
    </message>
    <message>
        <source>Of the %1 logs, %2 were imported into the library and the others were not.</source>
        <translation>Z %1 logů bylo %2 importováno do knihovny a ostatní ne.</translation>
    </message>
    <message>
        <source>Synchronization canceled</source>
        <translation>Synchronizace zrušena</translation>
    </message>
    <message>
        <source>The log was not imported into the library.</source>
        <translation>Záznam nebyl importován do knihovny.</translation>
    </message>
    <message>
        <source>The log %1 was imported into the library.</source>
        <translation>Záznam %1 byl importován do knihovny.</translation>
    </message>
    <message>
        <source>Of the %1 logs, only %2 was imported into the library; the others were not.</source>
        <translation>Ze %1 záznamů byl do knihovny importován pouze %2; ostatní ne.</translation>
    </message>
    <message>
        <source>Do you really want to delete the folder %1 and the logs in it from the transmitter? They cannot be brought back.</source>
        <translation>Opravdu chcete z vysílače smazat složku %1 a záznamy v ní? Nelze je obnovit.</translation>
    </message>
    <message>
        <source>Do you really want to delete %1 from the transmitter? It cannot be brought back.</source>
        <translation>Opravdu chcete z vysílače smazat %1? Nelze jej obnovit.</translation>
    </message>
    <message>
        <source>Your log file %1 has been successfully synchronized with Voltrim.</source>
        <translation>Soubor logu %1 byl úspěšně synchronizován s Voltrimem.</translation>
    </message>
    <message numerus="yes">
        <source>Your %n log files have been successfully synchronized with Voltrim:</source>
        <translation>
            <numerusform>%n soubor logu byl úspěšně synchronizován s Voltrimem:</numerusform>
            <numerusform>%n soubory logů byly úspěšně synchronizovány s Voltrimem:</numerusform>
            <numerusform>%n souborů logů bylo úspěšně synchronizováno s Voltrimem:</numerusform>
        </translation>
    </message>
    <message>
        <source>and one more.</source>
        <translation>a ještě jeden.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more.</source>
        <translation>
            <numerusform>a ještě %n další.</numerusform>
            <numerusform>a ještě %n další.</numerusform>
            <numerusform>a ještě %n dalších.</numerusform>
        </translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Model „%1“ nebyl uložen do knihovny.</translation>
    </message>
    <message>
        <source>There was nothing new to synchronize: the library holds these logs already.</source>
        <translation>Nebylo co synchronizovat: knihovna tyto logy již obsahuje.</translation>
    </message>
    <message>
        <source>Unable to save the log file to the library</source>
        <translation>Soubor logu nelze uložit do knihovny</translation>
    </message>
    <message>
        <source>Deleting %1.</source>
        <translation>Mazání %1.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Vysílač</translation>
    </message>
</context>
<context>
    <name>SyncWorker</name>
    <message>
        <source>Unable to load the log file</source>
        <translation>Soubor logu nelze načíst</translation>
    </message>
    <message>
        <source>it is larger than any log</source>
        <translation>je větší než jakýkoli log</translation>
    </message>
    <message>
        <source>Unable to open the log file</source>
        <translation>Soubor logu nelze otevřít</translation>
    </message>
    <message>
        <source>Unable to read the log file</source>
        <translation>Soubor logu nelze přečíst</translation>
    </message>
    <message>
        <source>The model could not be created in the library.</source>
        <translation>Model nebylo možné v knihovně vytvořit.</translation>
    </message>
</context>
<context>
    <name>TelemetryData</name>
    <message>
        <source>only files ending in .log, .kvl, .nmea or .txt are logs</source>
        <translation>logy jsou jen soubory s příponou .log, .kvl, .nmea nebo .txt</translation>
    </message>
    <message>
        <source>the stored log data is missing or damaged</source>
        <translation>uložená data logu chybí nebo jsou poškozená</translation>
    </message>
    <message>
        <source>no reader for logs of kind %1</source>
        <translation>pro logy druhu %1 neexistuje čtečka</translation>
    </message>
    <message>
        <source>the log holds no samples</source>
        <translation>log neobsahuje žádné hodnoty</translation>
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
        <translation>Model</translation>
    </message>
    <message>
        <source>Log files</source>
        <translation>Soubory logů</translation>
    </message>
    <message>
        <source>only the day folders and the log files of the Log folder can be deleted</source>
        <translation>smazat lze jen složky dnů a soubory logů ve složce Log</translation>
    </message>
    <message>
        <source>%1 (in the library)</source>
        <translation>%1 (v knihovně)</translation>
    </message>
</context>
<context>
    <name>TransmitterWizard</name>
    <message>
        <source>ZARN Transmitter Wizard</source>
        <translation>Průvodce vysílačem ZARN</translation>
    </message>
    <message>
        <source>The disk of %1 is no longer mounted, so the wizard cannot work on it. Plug the transmitter in again and open the wizard once it is listed.</source>
        <translation>Disk vysílače %1 už není připojen, průvodce s ním proto nemůže pracovat. Připojte vysílač znovu a otevřete průvodce, jakmile se objeví v seznamu.</translation>
    </message>
    <message>
        <source>The transmitter was disconnected. Nothing is written to it until it is connected again.</source>
        <translation>Vysílač byl odpojen. Dokud nebude znovu připojen, nic se na něj nezapíše.</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one, and what a step left on it is taken away when it is connected again.</source>
        <translation>Místo vysílače, se kterým tento průvodce pracoval, byl připojen jiný vysílač stejného modelu a průvodce s ním začal znovu. Do prvního se nic nezapisuje a co na něm některý krok zanechal, bude odstraněno, až bude znovu připojen.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one.</source>
        <translation>Tam, kde byl vysílač, se kterým tento průvodce pracoval, byl připojen vysílač stejného modelu. Nic je od sebe neodliší, proto s ním průvodce začal znovu jako s jiným a do prvního se nic nezapisuje.</translation>
    </message>
    <message>
        <source>A transmitter of the same model was connected where the one this wizard was working on had been. Nothing tells the two apart, so the wizard started again with it as with another one, and nothing is written to the first one. What a step left on the first one for these files stays there: %1</source>
        <translation>Tam, kde byl vysílač, se kterým tento průvodce pracoval, byl připojen vysílač stejného modelu. Nic je od sebe neodliší, proto s ním průvodce začal znovu jako s jiným a do prvního se nic nezapisuje. Co na prvním některý krok zanechal pro tyto soubory, tam zůstává: %1</translation>
    </message>
    <message>
        <source>Another transmitter of the same model was connected in place of the one this wizard was working on, and the wizard started again with it. Nothing is written to the first one.</source>
        <translation>Místo vysílače, se kterým tento průvodce pracoval, byl připojen jiný vysílač stejného modelu a průvodce s ním začal znovu. Do prvního se nic nezapisuje.</translation>
    </message>
</context>
<context>
    <name>TreeModel</name>
    <message>
        <source>The change of &quot;%1&quot; was not stored in the library.</source>
        <translation>Změna položky „%1“ nebyla uložena do knihovny.</translation>
    </message>
    <message>
        <source>The move of &quot;%1&quot; was not stored in the library.</source>
        <translation>Přesun položky „%1“ nebyl uložen do knihovny.</translation>
    </message>
    <message>
        <source>The new entry &quot;%1&quot; was not stored in the library.</source>
        <translation>Nová položka „%1“ nebyla uložena do knihovny.</translation>
    </message>
    <message>
        <source>The deletion of &quot;%1&quot; was not stored in the library.</source>
        <translation>Smazání položky „%1“ nebylo uloženo do knihovny.</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: %2.</source>
        <translation>Aktualizaci „%1“ nelze nainstalovat: %2.</translation>
    </message>
    <message>
        <source>The update &quot;%1&quot; cannot be installed: the update server gives no file for it.</source>
        <translation>Aktualizaci „%1“ nelze nainstalovat: aktualizační server pro ni neuvádí žádný soubor.</translation>
    </message>
</context>
<context>
    <name>UpdateBackupSettingsPromptPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aktualizace vysílače Corvex</translation>
    </message>
    <message>
        <source>Your transmitter settings will be backed up in the next step.

We strongly recommend you to perform this step. However, if you have already backed up your settings
or just don&apos;t want to do the backup you can skip directly to the updater.</source>
        <translation>V dalším kroku se zálohuje nastavení vysílače.

Důrazně doporučujeme tento krok provést. Pokud však již máte nastavení zálohované
nebo zálohu dělat nechcete, můžete přejít rovnou k aktualizaci.</translation>
    </message>
    <message>
        <source>Skip the backup</source>
        <translation>Přeskočit zálohu</translation>
    </message>
</context>
<context>
    <name>UpdateCheckPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aktualizace vysílače Corvex</translation>
    </message>
    <message>
        <source>Detected device</source>
        <translation>Rozpoznané zařízení</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verze</translation>
    </message>
    <message>
        <source>Searching for updates...</source>
        <translation>Hledání aktualizací...</translation>
    </message>
    <message>
        <source>No updates found for your device.</source>
        <translation>Pro vaše zařízení nebyly nalezeny žádné aktualizace.</translation>
    </message>
    <message>
        <source>Updates found:</source>
        <translation>Nalezené aktualizace:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>There was an error during downloading the updates list. Try again later.</source>
        <translation>Při stahování seznamu aktualizací došlo k chybě. Zkuste to později.</translation>
    </message>
    <message>
        <source>Error message:</source>
        <translation>Chybová zpráva:</translation>
    </message>
</context>
<context>
    <name>UpdateChecker</name>
    <message>
        <source>It replaces the definition this computer downloaded on %1.</source>
        <translation>Nahrazuje definici, kterou tento počítač stáhl %1.</translation>
    </message>
    <message>
        <source>This computer has no definition of device updates yet.</source>
        <translation>Tento počítač zatím nemá žádnou definici aktualizací zařízení.</translation>
    </message>
    <message>
        <source>New definition of device updates from &lt;b&gt;%1&lt;/b&gt; is available. %2&lt;br&gt;&lt;br&gt;Download the definition?</source>
        <translation>Je k dispozici nová definice aktualizací zařízení z &lt;b&gt;%1&lt;/b&gt;. %2&lt;br&gt;&lt;br&gt;Stáhnout definici?</translation>
    </message>
</context>
<context>
    <name>UpdateProgressPage</name>
    <message>
        <source>Do you really want to abort the updating process?</source>
        <translation>Opravdu chcete aktualizaci přerušit?</translation>
    </message>
    <message>
        <source>Update finished.</source>
        <translation>Aktualizace dokončena.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Aktualizace zrušena.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aktualizace vysílače Corvex</translation>
    </message>
</context>
<context>
    <name>UpdateServer</name>
    <message>
        <source>Update server: %1 (the &quot;Update-Server&quot; setting in config.jsn)</source>
        <translation>Aktualizační server: %1 (nastavení &quot;Update-Server&quot; v config.jsn)</translation>
    </message>
</context>
<context>
    <name>UpdateType</name>
    <message>
        <source>Standard</source>
        <translation>Standardní</translation>
    </message>
    <message>
        <source>Restore default</source>
        <translation>Obnovit výchozí</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Vlastní</translation>
    </message>
</context>
<context>
    <name>UpdateUpdateOverviewPage</name>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aktualizace vysílače Corvex</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualizovat</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Soubor</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>File description</source>
        <translation>Popis souboru</translation>
    </message>
    <message>
        <source>Select the update type:</source>
        <translation>Vyberte typ aktualizace:</translation>
    </message>
    <message>
        <source>Nothing selected</source>
        <translation>Nic není vybráno</translation>
    </message>
    <message>
        <source>Nothing was selected for the update. Please select at least one item.</source>
        <translation>Pro aktualizaci nebylo nic vybráno. Vyberte prosím alespoň jednu položku.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
</context>
<context>
    <name>UpdateWorker</name>
    <message>
        <source>The update file &quot;%1&quot; is not installed: %2.</source>
        <translation>Soubor aktualizace &quot;%1&quot; není nainstalován: %2.</translation>
    </message>
    <message>
        <source>A folder with the same name as the file &quot;%1&quot; exists. This folder can&apos;t be removed automatically. Please remove the folder manually and try again later.</source>
        <translation>Existuje složka se stejným jménem jako soubor &quot;%1&quot;. Tuto složku nelze odstranit automaticky. Odstraňte ji prosím ručně a zkuste to znovu.</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; already up-to-date and valid.</source>
        <translation>Soubor &quot;%1&quot; je již aktuální a platný.</translation>
    </message>
    <message>
        <source>Updater error.</source>
        <translation>Chyba aktualizace.</translation>
    </message>
    <message>
        <source>Can&apos;t create path &quot;%1&quot; on the device: %2.</source>
        <translation>Cestu &quot;%1&quot; nelze na zařízení vytvořit: %2.</translation>
    </message>
    <message>
        <source>None of the update&apos;s files was installed.</source>
        <translation>Žádný ze souborů aktualizace nebyl nainstalován.</translation>
    </message>
    <message>
        <source>All the update&apos;s files were installed on it before that.</source>
        <translation>Všechny soubory aktualizace na něj byly nainstalovány ještě předtím.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, one was installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Z %1 souborů aktualizace byl nainstalován jeden a ostatní ne; soubor, který se právě stahoval, si ponechává svou starou kopii.</translation>
    </message>
    <message>
        <source>Of the update&apos;s %1 files, %2 were installed and the others were not; a file that was being downloaded keeps its old copy.</source>
        <translation>Z %1 souborů aktualizace bylo nainstalováno %2 a ostatní ne; soubor, který se právě stahoval, si ponechává svou starou kopii.</translation>
    </message>
</context>
<context>
    <name>UpdaterPages</name>
    <message>
        <source>Transmitter Update</source>
        <translation>Aktualizace vysílače</translation>
    </message>
    <message>
        <source>Update your transmitter to the latest version.</source>
        <translation>Aktualizujte vysílač na nejnovější verzi.</translation>
    </message>
    <message>
        <source>Corvex Transmitter Update</source>
        <translation>Aktualizace vysílače Corvex</translation>
    </message>
    <message>
        <source>This wizard will guide you through the updating process of your ZARN Corvex transmitter.</source>
        <translation>Tento průvodce vás provede aktualizací vašeho vysílače ZARN Corvex.</translation>
    </message>
    <message>
        <source>The update files have been successfully installed to the transmitter. Please disconnect it from your PC and reboot.</source>
        <translation>Soubory aktualizace byly úspěšně nainstalovány do vysílače. Odpojte jej prosím od počítače a restartujte.</translation>
    </message>
</context>
<context>
    <name>UpdatesDatabase</name>
    <message>
        <source>%1. %2 Version %3</source>
        <translation>%1. %2 verze %3</translation>
    </message>
    <message>
        <source>its table &quot;files&quot; is computed by the file</source>
        <translation>jeho tabulku &quot;files&quot; počítá soubor sám</translation>
    </message>
    <message>
        <source>it holds the trigger &quot;%1&quot;, which runs statements of the file&apos;s own</source>
        <translation>obsahuje spoušť &quot;%1&quot;, která spouští vlastní příkazy souboru</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in it is computed by the file</source>
        <translation>&quot;%1&quot; v něm počítá soubor sám</translation>
    </message>
    <message>
        <source>the column &quot;%1&quot; of its table &quot;files&quot; is computed by the file</source>
        <translation>sloupec &quot;%1&quot; jeho tabulky &quot;files&quot; počítá soubor sám</translation>
    </message>
    <message>
        <source>its index &quot;%1&quot; is computed by the file</source>
        <translation>jeho index &quot;%1&quot; počítá soubor sám</translation>
    </message>
</context>
<context>
    <name>UpdatesModel</name>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Verze</translation>
    </message>
</context>
<context>
    <name>Values</name>
    <message>
        <source>Drag sensor param here</source>
        <translation>Přetáhněte sem parametr</translation>
    </message>
</context>
<context>
    <name>WidgetContainer</name>
    <message>
        <source>Model selection</source>
        <translation>Výběr modelu</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graf</translation>
    </message>
    <message>
        <source>GPS map</source>
        <translation>Mapa GPS</translation>
    </message>
    <message>
        <source>Available telemetry</source>
        <translation>Dostupná telemetrie</translation>
    </message>
    <message>
        <source>Device Explorer</source>
        <translation>Průzkumník zařízení</translation>
    </message>
    <message>
        <source>ZARN RSS reader</source>
        <translation>Čtečka RSS ZARN</translation>
    </message>
    <message>
        <source>Actual values</source>
        <translation>Aktuální hodnoty</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>Tabulka dat</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Ciferník</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Nabídka</translation>
    </message>
    <message>
        <source>Voltrim: Data Window</source>
        <translation>Voltrim: Datové okno</translation>
    </message>
    <message>
        <source>Set window type</source>
        <translation>Nastavit typ okna</translation>
    </message>
    <message>
        <source>Add window horizontally</source>
        <translation>Přidat okno vodorovně</translation>
    </message>
    <message>
        <source>Add window vertically</source>
        <translation>Přidat okno svisle</translation>
    </message>
    <message>
        <source>Undock window</source>
        <translation>Uvolnit okno</translation>
    </message>
    <message>
        <source>Copy window properties</source>
        <translation>Kopírovat vlastnosti okna</translation>
    </message>
    <message>
        <source>Paste window properties</source>
        <translation>Vložit vlastnosti okna</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Odstranit okno</translation>
    </message>
</context>
<context>
    <name>WidgetDataTable</name>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Table properties</source>
        <translation>Vlastnosti tabulky</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Sampling period:</source>
        <translation>Perioda vzorkování:</translation>
    </message>
    <message>
        <source>Interpolate values</source>
        <translation>Interpolovat hodnoty</translation>
    </message>
    <message>
        <source>Smooths the data table</source>
        <translation>Vyhladí tabulku dat</translation>
    </message>
    <message>
        <source>Show only valid data</source>
        <translation>Zobrazit jen platná data</translation>
    </message>
    <message>
        <source>Only valid values shall be displayed. If not valid, empty cell is shown.</source>
        <translation>Zobrazí se jen platné hodnoty. Místo neplatné hodnoty se zobrazí prázdná buňka.</translation>
    </message>
    <message>
        <source>Export to Excel...</source>
        <translation>Exportovat do Excelu...</translation>
    </message>
    <message>
        <source>Export options:</source>
        <translation>Možnosti exportu:</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>Exportovat do CSV...</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Nastavení</translation>
    </message>
    <message>
        <source>Data table menu</source>
        <translation>Nabídka tabulky dat</translation>
    </message>
    <message>
        <source>Remove &quot;%1&quot;</source>
        <translation>Odebrat &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Odebrat vše</translation>
    </message>
    <message>
        <source>Save as Excel sheet</source>
        <translation>Uložit jako list Excelu</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>Uložit jako soubor CSV</translation>
    </message>
    <message>
        <source>Exporting to Excel file...</source>
        <translation>Export do souboru Excelu...</translation>
    </message>
    <message>
        <source>Exporting to CSV file...</source>
        <translation>Export do souboru CSV...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Excel Export Error</source>
        <translation>Chyba exportu do Excelu</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export Excel file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor Excelu nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>CSV Export Error</source>
        <translation>Chyba exportu do CSV</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export CSV file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Soubor CSV nelze exportovat:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>The table ends before the log: it holds at most %1 rows. A longer sampling period takes in more of the log.</source>
        <translation>Tabulka končí dříve než záznam: obsahuje nejvýše %1 řádků. Delší perioda vzorkování pokryje větší část záznamu.</translation>
    </message>
    <message>
        <source>Excel files (*.xlsx);;All files (*)</source>
        <translation>Soubory Excelu (*.xlsx);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>Soubory CSV (*.csv);;Všechny soubory (*)</translation>
    </message>
</context>
<context>
    <name>WidgetDeviceTree</name>
    <message>
        <source>Device</source>
        <translation>Zařízení</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Verze %1</translation>
    </message>
    <message>
        <source>ID: [%1:%2], Version %3, HW %4</source>
        <translation>ID: [%1:%2], verze %3, HW %4</translation>
    </message>
    <message>
        <source>Connected devices</source>
        <translation>Připojená zařízení</translation>
    </message>
    <message>
        <source>Edit properties...</source>
        <translation>Upravit vlastnosti...</translation>
    </message>
    <message>
        <source>Open device dialog...</source>
        <translation>Otevřít dialog zařízení...</translation>
    </message>
    <message>
        <source>Opens device properties dialog</source>
        <translation>Otevře dialog vlastností zařízení</translation>
    </message>
    <message>
        <source>Opens device dialog</source>
        <translation>Otevře dialog zařízení</translation>
    </message>
    <message>
        <source>Show all registers</source>
        <translation>Zobrazit všechny registry</translation>
    </message>
    <message>
        <source>Displays all device registers</source>
        <translation>Zobrazí všechny registry zařízení</translation>
    </message>
    <message>
        <source>Refresh sensors</source>
        <translation>Obnovit senzory</translation>
    </message>
    <message>
        <source>Refresh sensor list</source>
        <translation>Obnoví seznam senzorů</translation>
    </message>
</context>
<context>
    <name>WidgetDial</name>
    <message>
        <source>Properties...</source>
        <translation>Vlastnosti...</translation>
    </message>
    <message>
        <source>Remove sensor</source>
        <translation>Odebrat senzor</translation>
    </message>
</context>
<context>
    <name>WidgetDialProperties</name>
    <message>
        <source>Automatic range</source>
        <translation>Automatický rozsah</translation>
    </message>
    <message>
        <source>Dial properties</source>
        <translation>Vlastnosti budíku</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Ruční rozsah: maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Ruční rozsah: minimum</translation>
    </message>
</context>
<context>
    <name>WidgetGraph</name>
    <message>
        <source>Visualization menu</source>
        <translation>Nabídka zobrazení</translation>
    </message>
    <message>
        <source>Show time grid</source>
        <translation>Zobrazit časovou mřížku</translation>
    </message>
    <message>
        <source>Reset timeline</source>
        <translation>Obnovit časovou osu</translation>
    </message>
    <message>
        <source>Export image...</source>
        <translation>Exportovat obrázek...</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Motiv</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Bílý</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Černý</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Šedý</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Vlastnosti...</translation>
    </message>
    <message>
        <source>Auto zoom</source>
        <translation>Automatické přiblížení</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odebrat</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Odebrat vše</translation>
    </message>
    <message>
        <source>Show alarms (1 item)</source>
        <translation>Zobrazit alarmy (1 položka)</translation>
    </message>
    <message numerus="yes">
        <source>Show alarms (%n items)</source>
        <translation>
            <numerusform>Zobrazit alarmy (%n položka)</numerusform>
            <numerusform>Zobrazit alarmy (%n položky)</numerusform>
            <numerusform>Zobrazit alarmy (%n položek)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetGraphExport</name>
    <message>
        <source>Export image</source>
        <translation>Export obrázku</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Nastavení exportu</translation>
    </message>
    <message>
        <source>&lt;b&gt;Exported image&lt;/b&gt;</source>
        <translation>&lt;b&gt;Exportovaný obrázek&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Set file...</source>
        <translation>Nastavit soubor...</translation>
    </message>
    <message>
        <source>Image width</source>
        <translation>Šířka obrázku</translation>
    </message>
    <message>
        <source>Image height</source>
        <translation>Výška obrázku</translation>
    </message>
    <message>
        <source>Export PNG image</source>
        <translation>Exportovat obrázek PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Obrázky PNG (*.png)</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Soubor existuje</translation>
    </message>
    <message>
        <source>File exists. Overwrite?</source>
        <translation>Soubor už existuje. Přepsat?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to save image:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Obrázek nelze uložit:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;li&gt;%2&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
</context>
<context>
    <name>WidgetGraphProperties</name>
    <message>
        <source>Visual appearance</source>
        <translation>Vzhled</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>Set color...</source>
        <translation>Nastavit barvu...</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Šířka čáry</translation>
    </message>
    <message>
        <source>Fill chart</source>
        <translation>Vyplnit graf</translation>
    </message>
    <message>
        <source>[Y] axis properties</source>
        <translation>Vlastnosti osy [Y]</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Zobrazit mřížku</translation>
    </message>
    <message>
        <source>Shows grid on Y axis</source>
        <translation>Zobrazí mřížku na ose Y</translation>
    </message>
    <message>
        <source>Lock [Y] axis</source>
        <translation>Zamknout osu [Y]</translation>
    </message>
    <message>
        <source>Lock the range against accidental changes</source>
        <translation>Zamkne rozsah proti nechtěným změnám</translation>
    </message>
    <message>
        <source>Automatic range</source>
        <translation>Automatický rozsah</translation>
    </message>
    <message>
        <source>Set the units to be displayed</source>
        <translation>Nastaví zobrazované jednotky</translation>
    </message>
    <message>
        <source>Manual range: Maximum</source>
        <translation>Ruční rozsah: maximum</translation>
    </message>
    <message>
        <source>Manual range: Minimum</source>
        <translation>Ruční rozsah: minimum</translation>
    </message>
    <message>
        <source>Convert to unit</source>
        <translation>Převést na jednotku</translation>
    </message>
    <message>
        <source>Set as default sensor properties</source>
        <translation>Nastavit jako výchozí vlastnosti senzoru</translation>
    </message>
    <message>
        <source>Chart properties: %1</source>
        <translation>Vlastnosti grafu: %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to store the default sensor properties&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;Výchozí vlastnosti senzoru nelze uložit&lt;/b&gt;&lt;br&gt;Knihovna změnu nepřijala.</translation>
    </message>
    <message>
        <source>The defaults of the sensor &quot;%1&quot; were not stored in the library.</source>
        <translation>Výchozí hodnoty senzoru „%1“ nebyly uloženy do knihovny.</translation>
    </message>
</context>
<context>
    <name>WidgetLogSensors</name>
    <message>
        <source>Sensor param</source>
        <translation>Parametr senzoru</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Export to KML...</source>
        <translation>Exportovat do KML...</translation>
    </message>
    <message>
        <source>Exports the GPS path to KML</source>
        <translation>Exportuje trasu GPS do KML</translation>
    </message>
    <message>
        <source>Delete sensors</source>
        <translation>Smazat senzory</translation>
    </message>
    <message>
        <source>Delete sensor list</source>
        <translation>Smaže seznam senzorů</translation>
    </message>
    <message>
        <source>Realtime logging</source>
        <translation>Záznam v reálném čase</translation>
    </message>
    <message>
        <source>Start/stop real-time logging</source>
        <translation>Spustí/zastaví záznam v reálném čase</translation>
    </message>
    <message>
        <source>Unnamed sensor</source>
        <translation>Nepojmenovaný senzor</translation>
    </message>
    <message>
        <source>%1. Param</source>
        <translation>%1. parametr</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>(1 item)</source>
        <translation>(1 položka)</translation>
    </message>
    <message numerus="yes">
        <source>(%n items)</source>
        <translation>
            <numerusform>(%n položka)</numerusform>
            <numerusform>(%n položky)</numerusform>
            <numerusform>(%n položek)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WidgetMaps</name>
    <message>
        <source>Export to KML...</source>
        <translation>Exportovat do KML...</translation>
    </message>
    <message>
        <source>Map provider</source>
        <translation>Poskytovatel map</translation>
    </message>
    <message>
        <source>Set map provider and map type</source>
        <translation>Nastaví poskytovatele a typ mapy</translation>
    </message>
    <message>
        <source>Clear map cache</source>
        <translation>Vymazat mezipaměť map</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Vlastnosti</translation>
    </message>
    <message>
        <source>Fixes of the track beyond 85.05° north or south cannot be drawn on this map: %1 left out.</source>
        <translation>Body trasy za 85,05° severní nebo jižní šířky nelze na této mapě vykreslit: %1 vynecháno.</translation>
    </message>
</context>
<context>
    <name>WidgetMapsProperties</name>
    <message>
        <source>Map properties</source>
        <translation>Vlastnosti mapy</translation>
    </message>
    <message>
        <source>Position sensor</source>
        <translation>Senzor polohy</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Zeměpisná šířka</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Zeměpisná délka</translation>
    </message>
    <message>
        <source>Restrict displayed route</source>
        <translation>Omezit zobrazenou trasu</translation>
    </message>
    <message>
        <source>Display only last</source>
        <translation>Zobrazit jen posledních</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Barva čáry</translation>
    </message>
    <message>
        <source>Change line color</source>
        <translation>Měnit barvu čáry</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Senzor</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Barva</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hodnota</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nenastaveno</translation>
    </message>
</context>
<context>
    <name>WidgetModel</name>
    <message>
        <source>New model</source>
        <translation>Nový model</translation>
    </message>
    <message>
        <source>New folder</source>
        <translation>Nová složka</translation>
    </message>
    <message>
        <source>Unable to rename</source>
        <translation>Nelze přejmenovat</translation>
    </message>
    <message>
        <source>Model name:</source>
        <translation>Název modelu:</translation>
    </message>
    <message>
        <source>[New model]</source>
        <translation>[Nový model]</translation>
    </message>
    <message>
        <source>Unable to create the model</source>
        <translation>Model nelze vytvořit</translation>
    </message>
    <message>
        <source>Folder name:</source>
        <translation>Název složky:</translation>
    </message>
    <message>
        <source>Unable to create the folder</source>
        <translation>Složku nelze vytvořit</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modely</translation>
    </message>
    <message>
        <source>Create model...</source>
        <translation>Vytvořit model...</translation>
    </message>
    <message>
        <source>Edit model...</source>
        <translation>Upravit model...</translation>
    </message>
    <message>
        <source>Delete model</source>
        <translation>Smazat model</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Složky</translation>
    </message>
    <message>
        <source>Create folder...</source>
        <translation>Vytvořit složku...</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Upravit</translation>
    </message>
    <message>
        <source>Delete folder</source>
        <translation>Smazat složku</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>Export log file</source>
        <translation>Exportovat soubor logu</translation>
    </message>
    <message>
        <source>Delete file</source>
        <translation>Smazat soubor</translation>
    </message>
    <message>
        <source>Really delete model and all its associated data?</source>
        <translation>Opravdu smazat model a všechna jeho data?</translation>
    </message>
    <message>
        <source>Unable to delete the model</source>
        <translation>Model nelze smazat</translation>
    </message>
    <message>
        <source>Unable to delete</source>
        <translation>Nelze smazat</translation>
    </message>
    <message>
        <source>Really delete folder and all its contents?</source>
        <translation>Opravdu smazat složku a celý její obsah?</translation>
    </message>
    <message>
        <source>Really delete the log file?</source>
        <translation>Opravdu smazat soubor logu?</translation>
    </message>
    <message>
        <source>Save as Log file</source>
        <translation>Uložit jako soubor logu</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Log file doesn&apos;t exist</source>
        <translation>&lt;b&gt;Soubor logu nelze exportovat&lt;/b&gt;&lt;br&gt;Soubor logu neexistuje</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;Error writing to disk</source>
        <translation>&lt;b&gt;Soubor logu nelze exportovat&lt;/b&gt;&lt;br&gt;Chyba při zápisu na disk</translation>
    </message>
    <message>
        <source>LOG files (*.log);;All files (*)</source>
        <translation>Soubory LOG (*.log);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Unable to move</source>
        <translation>Nelze přesunout</translation>
    </message>
    <message>
        <source>The model &quot;%1&quot; was not stored in the library.</source>
        <translation>Model „%1“ nebyl uložen do knihovny.</translation>
    </message>
    <message>
        <source>The change of a model to &quot;%1&quot; was not stored in the library.</source>
        <translation>Změna modelu na „%1“ nebyla uložena do knihovny.</translation>
    </message>
    <message>
        <source>The deletion of the model &quot;%1&quot; was not stored in the library.</source>
        <translation>Smazání modelu „%1“ nebylo uloženo do knihovny.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export log file&lt;/b&gt;&lt;br&gt;%1 ends in &quot;.%2&quot;, which names another format, but a log is written in Voltrim&apos;s own format. Choose a name ending in &quot;.log&quot;; the map&apos;s &quot;Export to KML...&quot; writes KML files.</source>
        <translation>&lt;b&gt;Soubor logu nelze exportovat&lt;/b&gt;&lt;br&gt;%1 končí na „.%2“, což označuje jiný formát, ale log se zapisuje ve vlastním formátu Voltrimu. Zvolte název končící na „.log“; soubory KML zapisuje „Exportovat do KML...“ na mapě.</translation>
    </message>
    <message>
        <source>&lt;b&gt;The library is not available&lt;/b&gt;&lt;br&gt;Its file, data.sqlite, could not be read when Voltrim started.</source>
        <translation>&lt;b&gt;Knihovna není k dispozici&lt;/b&gt;&lt;br&gt;Její soubor data.sqlite se při spuštění Voltrimu nepodařilo přečíst.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;The library did not accept the change.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Knihovna změnu nepřijala.</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkConfig</name>
    <message>
        <source>The file was made for another kind of device.</source>
        <translation>Soubor byl vytvořen pro jiný druh zařízení.</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>Soubor nelze otevřít.</translation>
    </message>
    <message>
        <source>The file holds no device configuration, or a damaged one.</source>
        <translation>Soubor neobsahuje žádnou konfiguraci zařízení, nebo jen poškozenou.</translation>
    </message>
    <message>
        <source>The device&apos;s definition names no device kind.</source>
        <translation>Definice zařízení neuvádí druh zařízení.</translation>
    </message>
    <message>
        <source>Writing the file failed; a file of that name stays as it was.</source>
        <translation>Zápis souboru selhal; soubor tohoto jména zůstal beze změny.</translation>
    </message>
    <message>
        <source>The file is not a JSON document.</source>
        <translation>Soubor není dokument JSON.</translation>
    </message>
    <message>
        <source>Morlink Device Properties</source>
        <translation>Vlastnosti zařízení Morlink</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Error loading device configuration file: %1</source>
        <translation>Chyba při načítání konfiguračního souboru zařízení: %1</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Chyba zařízení</translation>
    </message>
    <message>
        <source>Device information</source>
        <translation>Informace o zařízení</translation>
    </message>
    <message>
        <source>Please update your device &lt;ul&gt;&lt;li&gt;%1 Version %2.%3 &lt;i&gt;(Required %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>Aktualizujte prosím zařízení &lt;ul&gt;&lt;li&gt;%1 verze %2.%3 &lt;i&gt;(vyžadována %4.%5)&lt;/i&gt;&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink for export</source>
        <translation>Exportovat nastavení Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to export device&lt;br&gt; configuration to a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Konfiguraci zařízení&lt;br&gt; nelze exportovat do souboru:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Open Morlink exported data</source>
        <translation>Otevřít exportovaná data Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Unable to import device&lt;br&gt; configuration from a file:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;b&gt;Konfiguraci zařízení&lt;br&gt; nelze importovat ze souboru:&lt;/b&gt;&lt;ul&gt;&lt;li&gt;%1&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>Channel %1</source>
        <translation>Kanál %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;The configuration pages cannot be shown.&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Konfigurační stránky nelze zobrazit.&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>%1 :: Morlink</source>
        <translation>%1 :: Morlink</translation>
    </message>
    <message>
        <source>&lt;b&gt;Execute command?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</source>
        <translation>&lt;b&gt;Provést příkaz?&lt;/b&gt;&lt;p&gt;- %1&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Error executing command</source>
        <translation>Chyba při provádění příkazu</translation>
    </message>
    <message>
        <source>JSON files (*.jsn);;All files (*)</source>
        <translation>Soubory JSON (*.jsn);;Všechny soubory (*)</translation>
    </message>
</context>
<context>
    <name>WidgetMorlinkParams</name>
    <message>
        <source>Export settings to file...</source>
        <translation>Exportovat nastavení do souboru...</translation>
    </message>
    <message>
        <source>Import settings from file...</source>
        <translation>Importovat nastavení ze souboru...</translation>
    </message>
    <message>
        <source>Morlink Device Properties: %1</source>
        <translation>Vlastnosti zařízení Morlink: %1</translation>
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
        <translation>http://localhost/cs/rss/</translation>
    </message>
    <message>
        <source>The news could not be read. %1</source>
        <translation>Zprávy nebylo možné načíst. %1</translation>
    </message>
    <message>
        <source>The server at %1 answered %2 %3.</source>
        <translation>Server na %1 odpověděl %2 %3.</translation>
    </message>
    <message>
        <source>Asking %1 failed: %2.</source>
        <translation>Dotaz na %1 selhal: %2.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on more than %2 times.</source>
        <translation>Server na %1 přesměroval zprávy více než %2krát.</translation>
    </message>
    <message>
        <source>The server at %1 sent the news on to %2, an address the reader does not follow.</source>
        <translation>Server na %1 přesměroval zprávy na %2, adresu, kterou čtečka nenásleduje.</translation>
    </message>
    <message>
        <source>The answer from %1 is not a news feed. Line %3: %2</source>
        <translation>Odpověď z %1 není kanál zpráv. Řádek %3: %2</translation>
    </message>
    <message>
        <source>The news feed at %1 holds no news.</source>
        <translation>Kanál zpráv na %1 neobsahuje žádné zprávy.</translation>
    </message>
    <message>
        <source>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Detail&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</source>
        <translation>&lt;div class=&quot;%3&quot;&gt;&lt;div class=&quot;title&quot;&gt;%1&lt;/div&gt;%5%4&lt;p align=&quot;right&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Podrobnosti&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;</translation>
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
        <translation>Odebrat &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Remove all</source>
        <translation>Odebrat vše</translation>
    </message>
</context>
<context>
    <name>WorkerProgressPage</name>
    <message>
        <source>Show details</source>
        <translation>Zobrazit podrobnosti</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Skrýt podrobnosti</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Finished.</source>
        <translation>Dokončeno.</translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Zrušeno.</translation>
    </message>
    <message>
        <source>Connect the transmitter again, then go back to start again.</source>
        <translation>Znovu připojte vysílač a pak se vraťte zpět a začněte znovu.</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>Zastavuje se...</translation>
    </message>
    <message>
        <source>The wizard starts again with the transmitter connected now.</source>
        <translation>Průvodce začne znovu s nyní připojeným vysílačem.</translation>
    </message>
    <message>
        <source>Until that transmitter is connected again, what the task left on it for these files stays there: %1</source>
        <translation>Dokud nebude tento vysílač znovu připojen, zůstává na něm to, co na něm úloha pro tyto soubory zanechala: %1</translation>
    </message>
    <message>
        <source>What the task left on that transmitter for these files stays there: %1. Nothing tells it from another transmitter, so it is not taken away when it is connected again.</source>
        <translation>To, co úloha na tomto vysílači pro tyto soubory zanechala, tam zůstává: %1. Nic jej neodlišuje od jiného vysílače, proto to po jeho opětovném připojení nebude odstraněno.</translation>
    </message>
    <message>
        <source>That transmitter was connected again, and what the task had left on it was taken away.</source>
        <translation>Tento vysílač byl znovu připojen a to, co na něm úloha zanechala, bylo odstraněno.</translation>
    </message>
    <message>
        <source>The transmitter is connected again: go back to start again.</source>
        <translation>Vysílač je znovu připojen: vraťte se zpět a začněte znovu.</translation>
    </message>
    <message>
        <source>Transmitter</source>
        <translation>Vysílač</translation>
    </message>
</context>
</TS>
