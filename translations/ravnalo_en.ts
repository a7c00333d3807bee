<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="hr_HR">
<context>
    <name>Form1</name>
    <message>
        <location filename="../forms/Form1.cpp" line="+279"/>
        <source>Mjerenje ima točke na ovoj slici. Hod se ne može nastaviti na drugoj slici.</source>
        <translation>The measurement has points on this picture. The walk cannot go on on another picture.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Novo mjerenje počinje na novoj slici, a dosadašnje se čuva među mjerenjima u prozoru Rezultati.</source>
        <translation>A new measurement begins on the new picture, and the one so far is kept among the measurements in the Results window.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Nastavi na ovoj slici</source>
        <translation>Go on on this picture</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Novo mjerenje na novoj slici</source>
        <translation>New measurement on the new picture</translation>
    </message>
    <message>
        <location line="+162"/>
        <source>Mjerenje s točkama nije spremljeno od zadnje promjene.</source>
        <translation>A measurement with points has not been saved since its last change.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Spremi</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Odbaci</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>O&amp;dustani</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../forms/form1_layout.cpp" line="+23"/>
        <source>Eksperimentalna aproksimacija fraktalne dimenzije linije    Autori: tim programa Ravnalo</source>
        <translation>Experimental approximation of the fractal dimension of a line    Authors: the Ravnalo team</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Duljina ravnala n-te iteracije u pikselima, ili na zemlji uz mjerilo (5 km).</source>
        <translation>The ruler of the n-th pass in pixels, or on the ground with a scale (5 km).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Omjer S: svaka sljedeća iteracija hoda S puta kraćim ravnalom.</source>
        <translation>The ratio S: each further pass walks with a ruler S times shorter.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slika</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hod po slici: Ctrl i strelice pomiču pokazivač za piksel, Ctrl, Shift i strelice za deset, razmaknica ili Enter bilježi točku. Strelice pomiču prikaz, + i - ga povećavaju i smanjuju.</source>
        <translation>The walk on the picture: Ctrl and the arrows move the pointer a pixel, Ctrl, Shift and the arrows ten, Space or Enter records the point. The arrows pan the view, + and - zoom in and out.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Boja linije</source>
        <translation>Line colour</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Otvara izbor boje kojom se crta hod.</source>
        <translation>Opens the choice of the colour the walk is drawn in.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pomoć</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Otvara upute (F1).</source>
        <translation>Opens the help (F1).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Počinje novo mjerenje: prvi prolaz ravnalom iz polja Duljina linije.</source>
        <translation>Begins a new measurement: the first pass with the ruler of the Ruler length entry.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Počinje sljedeći prolaz ravnalom S puta kraćim od prethodnoga.</source>
        <translation>Begins the next pass with a ruler S times shorter than the one before.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Računa fraktalnu dimenziju d iz posljednjih dviju iteracija.</source>
        <translation>Works out the fractal dimension d from the last two passes.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sljedeći klik na slici postavlja ishodište mjerenja udaljenosti.</source>
        <translation>The next click on the picture sets the origin the distance is measured from.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Otvara sliku ili vektorsku datoteku (Ctrl+O).</source>
        <translation>Opens a picture or a vector file (Ctrl+O).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Otvara prozor s tablicom prolaza, Richardsonovim pravcem i grafom.</source>
        <translation>Opens the window with the table of passes, the Richardson line and the plot.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Piksel slike pod pokazivačem.</source>
        <translation>The picture pixel under the pointer.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Udaljenost pokazivača od odabrane prve točke.</source>
        <translation>The pointer&apos;s distance from the first point chosen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Redak stanja: koja iteracija teče, s kojim ravnalom, koliko točaka, i rezultat Kraja.</source>
        <translation>The status line: which pass runs, with what ruler, how many points, and End&apos;s result.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Točke prolaza koji teče, a nakon Kraja rezultat (Ctrl+C kopira retke).</source>
        <translation>The points of the running pass, and after End the result (Ctrl+C copies the lines).</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>&amp;Učitaj sliku</source>
        <translation>&amp;Load picture</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Vježba</source>
        <translation>La&amp;b</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vježba: spremanje i otvaranje (Ctrl+S, Ctrl+O), priprema za učenike, razred i izvještaj</source>
        <translation>The lab: saving and opening (Ctrl+S, Ctrl+O), preparing for students, the class and the report</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Parametri:</source>
        <translation>Parameters:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Duljina linje:</source>
        <translation>Ruler length:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>S =</source>
        <translation>S =</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Boja linije:</source>
        <translation>Line colour:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;n-ta iteracija</source>
        <translation>&amp;n-th pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(n+&amp;1)-va iteracija</source>
        <translation>(n+&amp;1)-th pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Kraj</source>
        <translation>&amp;End</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>(x, y) = (0, 0)</source>
        <translation>(x, y) = (0, 0)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Popis točaka:</source>
        <translation>Point list:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Udaljenost</source>
        <translation>Distance</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Odaberi prvu točku</source>
        <translation>Choose the first point</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>udaljenost = 0</source>
        <translation>distance = 0</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Poništi</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>P&amp;onovi</source>
        <translation>Re&amp;do</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Rezultati…</source>
        <translation>&amp;Results…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Cijela slika</source>
        <translation>&amp;Whole picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Mjerilo…</source>
        <translation>&amp;Scale…</translation>
    </message>
</context>
<context>
    <name>LabCommands</name>
    <message>
        <location filename="../app/lab_commands.cpp" line="+69"/>
        <source>%1: vježba nema nijednog mjerenja s točkama.</source>
        <translation>%1: the lab has no measurement with points.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>mjerenje %1: slika nije učitana (%2); hod je nacrtan na bijeloj podlozi.</source>
        <translation>measurement %1: the picture was not loaded (%2); the walk is drawn on a white ground.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Izvještaj mjerenja</source>
        <translation>Measurement report</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Izvještaj je zapisan u %2 (mjerenja: %1).
</source>
        <translation>The report was written to %2 (measurements: %1).
</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Tablica razreda je zapisana u %3 (mjerenja: %1, vježbi: %2).
</source>
        <translation>The class table was written to %3 (measurements: %1, labs: %2).
</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>%1: datoteka ne postoji.</source>
        <translation>%1: the file does not exist.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>nijedna vježba (.ravnalo) nije zadana.</source>
        <translation>no lab (.ravnalo) was given.</translation>
    </message>
</context>
<context>
    <name>LabFile</name>
    <message>
        <location filename="../labs/file_digest.cpp" line="+55"/>
        <location filename="../labs/lab_json.cpp" line="+547"/>
        <source>Datoteka je prevelika za datoteku vježbe.</source>
        <translation>The file is too large for a lab file.</translation>
    </message>
    <message>
        <location filename="../labs/lab_json.cpp" line="-380"/>
        <source>nedostaje ili nije objekt</source>
        <translation>missing or not an object</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>nedostaje ili nije popis</source>
        <translation>missing or not a list</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>nedostaje ili nije tekst</source>
        <translation>missing or not a text</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>tekst je predug</source>
        <translation>the text is too long</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>nedostaje ili nije da/ne</source>
        <translation>missing or not yes/no</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>nedostaje ili nije broj</source>
        <translation>missing or not a number</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>broj je izvan dopuštenog raspona</source>
        <translation>the number is outside the range allowed</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>nije cijeli broj</source>
        <translation>not a whole number</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>broj koordinata nije paran</source>
        <translation>the number of coordinates is not even</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>previše točaka</source>
        <translation>too many points</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>koordinata nije ispravan broj</source>
        <translation>a coordinate is not a valid number</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>nije SHA-256 zapis</source>
        <translation>not a SHA-256 digest</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>naziv datoteke je prazan</source>
        <translation>the file name is empty</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>jedinica nije km ni m</source>
        <translation>the unit is neither km nor m</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>mjerenje ima više od 1000 iteracija</source>
        <translation>the measurement has more than 1000 passes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>iteracija nije objekt</source>
        <translation>a pass is not an object</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>previše oznaka</source>
        <translation>too many marks</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>oznaka nije da/ne</source>
        <translation>a mark is not yes/no</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>nepoznata vrsta iteracije</source>
        <translation>unknown kind of pass</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Datoteka vježbe je oštećena: %1</source>
        <translation>The lab file is damaged: %1</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Datoteka vježbe nije cijela: završava prije kraja zapisa.</source>
        <translation>The lab file is not whole: it ends before the end of the record.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zapis JSON nije ispravan na znaku %1 (%2).</source>
        <translation>the JSON is not valid at character %1 (%2).</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <location line="+6"/>
        <source>To nije datoteka vježbe Ravnala.</source>
        <translation>That is not a Ravnalo lab file.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>inačica formata nije ispravna.</source>
        <translation>the format&apos;s version is not valid.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Vježbu je spremila novija inačica Ravnala (inačica zapisa %1); ova inačica čita zapise do inačice %2. Otvorite je novijim Ravnalom.</source>
        <translation>The lab was saved by a newer version of Ravnalo (record version %1); this version reads records up to version %2. Open it with a newer Ravnalo.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>decimalni znak nije ni zarez ni točka</source>
        <translation>the decimal separator is neither a comma nor a point</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>boja nije zapisana kao #rrggbb</source>
        <translation>the colour is not written as #rrggbb</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>mjerenje nije objekt</source>
        <translation>a measurement is not an object</translation>
    </message>
</context>
<context>
    <name>LabFiles</name>
    <message>
        <location filename="../forms/labs/lab_files.cpp" line="+69"/>
        <source>Provjera slike…</source>
        <translation>Checking the picture…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LabMenu</name>
    <message>
        <location filename="../forms/labs/lab_menu.cpp" line="+35"/>
        <source>&amp;Otvori sliku ili vježbu…</source>
        <translation>&amp;Open a picture or lab…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Spremi vježbu</source>
        <translation>&amp;Save lab</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Spremi vježbu &amp;kao…</source>
        <translation>Save lab &amp;as…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Pripremi vježbu za učenike…</source>
        <translation>&amp;Prepare a lab for students…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Ime učenika…</source>
        <translation>Student&apos;s &amp;name…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Upute za vježbu</source>
        <translation>Lab &amp;instructions</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Razred…</source>
        <translation>&amp;Class…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Izvještaj u P&amp;DF…</source>
        <translation>Report as P&amp;DF…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ispiši i&amp;zvještaj…</source>
        <translation>P&amp;rint report…</translation>
    </message>
</context>
<context>
    <name>LabReport</name>
    <message>
        <location filename="../forms/report/lab_report.cpp" line="+162"/>
        <source>Slika nije učitana (%1): hod je nacrtan na bijeloj podlozi.</source>
        <translation>The picture was not loaded (%1): the walk is drawn on a white ground.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source> (mjerilo ispisa 1 : %1)</source>
        <translation> (printed at a scale of 1 : %1)</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Richardsonov graf</source>
        <translation>Richardson plot</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Richardsonov pravac: %1</source>
        <translation>Richardson line: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Richardsonov pravac: potrebne su barem dvije iteracije s različitim ravnalima.</source>
        <translation>Richardson line: at least two passes with different rulers are needed.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Upozorenje: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Referentni hod duž traga (%1 početaka): %2</source>
        <translation>Reference walk along the trace (%1 starts): %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Razlika D − referentni D: %1</source>
        <translation>Difference D − reference D: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Brojanje kutija: D = %1</source>
        <translation>Box counting: D = %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Poznata (objavljena) dimenzija linije: D = %1</source>
        <translation>The line&apos;s known (published) dimension: D = %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Ravnalo: izvještaj mjerenja %1 od %2</source>
        <translation>Ravnalo: report of measurement %1 of %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Učenik: %1    Datum: %2    Vježba: %3</source>
        <translation>Student: %1    Date: %2    Lab: %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nije upisan</source>
        <translation>not entered</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Slika: %1 (%2 × %3 px)    Mjerilo: %4</source>
        <translation>Picture: %1 (%2 × %3 px)    Scale: %4</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nije učitana</source>
        <translation>not loaded</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>nije zadano (duljine u pikselima slike)</source>
        <translation>not given (lengths in the picture&apos;s pixels)</translation>
    </message>
</context>
<context>
    <name>PicturePart</name>
    <message>
        <location filename="../forms/report/picture_part.cpp" line="+113"/>
        <source>primjer nije poznat</source>
        <translation>the example is not known</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>datoteka slike više nije ista</source>
        <translation>the picture&apos;s file is no longer the same</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <location filename="../forms/results/save_name_dialog.cpp" line="+41"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 already exists.
Do you want to replace it?</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <location filename="../forms/report/report_export.cpp" line="+23"/>
        <source>nije spremljena</source>
        <translation>not saved</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Priprema izvještaja…</source>
        <translation>Preparing the report…</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+15"/>
        <source>Izvještaj nema što prikazati: nijedno mjerenje nema točaka.</source>
        <translation>The report has nothing to show: no measurement has points.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-izvjestaj</source>
        <translation>-report</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+12"/>
        <source>Izvještaj mjerenja</source>
        <translation>Measurement report</translation>
    </message>
</context>
<context>
    <name>class_table</name>
    <message>
        <location filename="../core/walk/class_table.cpp" line="+18"/>
        <source>Učenik</source>
        <translation>Student</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vježba</source>
        <translation>Lab</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mjerenje</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slika</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Broj iteracija</source>
        <translation>Passes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>d (dvije posljednje)</source>
        <translation>d (last two)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D (Richardson)</source>
        <translation>D (Richardson)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>95 % interval D (±)</source>
        <translation>95 % interval of D (±)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Referentni D</source>
        <translation>Reference D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D − referentni D</source>
        <translation>D − reference D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D brojanja kutija</source>
        <translation>Box-counting D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Poznati D</source>
        <translation>Known D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>bez imena</source>
        <translation>no name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prosjek D razreda</source>
        <translation>The class&apos;s mean D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Standardna devijacija D</source>
        <translation>Standard deviation of D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mjerenja s D</source>
        <translation>Measurements with D</translation>
    </message>
</context>
<context>
    <name>command_line</name>
    <message>
        <location filename="../app/command_line.cpp" line="+74"/>
        <source>Za upute upišite: ravnalo --help
</source>
        <translation>For help type: ravnalo --help
</translation>
    </message>
    <message>
        <location line="+131"/>
        <source>„--trag“ traži X,Y (rub područja) ili X,Y,X2,Y2 (krajeve nacrtane linije) u pikselima slike, s točkom ispred decimala</source>
        <translation>“--trag” needs X,Y (an area&apos;s edge) or X,Y,X2,Y2 (the ends of a drawn line) in the picture&apos;s pixels, with a point before the decimals</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+35"/>
        <source>opcija „%1“ traži vrijednost</source>
        <translation>option “%1” needs a value</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>zadajte najviše jednu datoteku za „--referenca“</source>
        <translation>give at most one file for “--referenca”</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>„--objekt“ traži redni broj objekta od 1 naviše</source>
        <translation>“--objekt” needs the feature&apos;s number, from 1 up</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>„--ravnala“ traži A:B:K, K ravnala od A do B metara (0 &lt; A ≤ B, K cijeli broj od 1 do 200)</source>
        <translation>“--ravnala” needs A:B:K, K rulers from A to B metres (0 &lt; A ≤ B, K a whole number from 1 to 200)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>nepoznat jezik „%1“: zadajte hr ili en</source>
        <translation>unknown language “%1”: give hr or en</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>„--izvjestaj“ traži vježbu i ime PDF datoteke</source>
        <translation>“--izvjestaj” needs a lab and the PDF file&apos;s name</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zadajte najviše jedan „--izvjestaj“</source>
        <translation>give at most one “--izvjestaj”</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>„--razred“ traži ime CSV datoteke i vježbe</source>
        <translation>“--razred” needs the CSV file&apos;s name and the labs</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zadajte najviše jedan „--razred“</source>
        <translation>give at most one “--razred”</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>opcija „--primjer“ traži ime primjera: %1</source>
        <translation>option “--primjer” needs the example&apos;s name: %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>nepoznat primjer „%1“: zadajte %2</source>
        <translation>unknown example “%1”: give %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>„--izvjestaj“ i „--razred“ idu samo sa svojim datotekama</source>
        <translation>“--izvjestaj” and “--razred” go with their own files only</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>uz „--izvjestaj“ zadajte samo vježbu i PDF datoteku</source>
        <translation>with “--izvjestaj” give only the lab and the PDF file</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>uz „--razred“ zadajte barem jednu vježbu ili mapu vježbi</source>
        <translation>with “--razred” give at least one lab or a folder of labs</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>uz „--referenca --primjer“ zadajte samo ime primjera</source>
        <translation>with “--referenca --primjer” give only the example&apos;s name</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>„--sloj“, „--objekt“, „--ravnala“, „--trag“ i „--json“ idu uz „--referenca“</source>
        <translation>“--sloj”, “--objekt”, “--ravnala”, “--trag” and “--json” go with “--referenca”</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>zadajte najviše jedan primjer</source>
        <translation>give at most one example</translation>
    </message>
    <message>
        <location line="-272"/>
        <source>Upotreba: ravnalo [SLIKA | VJEŽBA.ravnalo]
          ravnalo --primjer IME
          ravnalo --izvjestaj VJEŽBA.ravnalo IZVJEŠTAJ.pdf
          ravnalo --razred RAZRED.csv VJEŽBA.ravnalo|MAPA ...
          ravnalo --referenca DATOTEKA [--sloj IME] [--objekt N] [--ravnala A:B:K]
          ravnalo --referenca SLIKA --trag X,Y[,X2,Y2] [--ravnala A:B:K] [--json]
          ravnalo --referenca --primjer IME [--trag ...] [--ravnala A:B:K] [--json]
          (uz svaki oblik i --jezik JEZIK)
Eksperimentalna aproksimacija fraktalne dimenzije linije metodom ravnala.

Bez argumenata otvara prozor bez slike. Zadana SLIKA otvara se u njemu kao da je
odabrana gumbom „Učitaj sliku“; sliku možete i povući mišem na prozor.
Slike: PNG, JPEG, BMP, GIF, TIFF, WebP, PBM/PGM/PPM i ICO. Vektorska datoteka
(GeoJSON, Shapefile, KML/KMZ, GPX, GeoPackage) otvara svoju liniju kao trag.
Vježba (.ravnalo) otvara se sa slikom i svim mjerenjima, a hod se nastavlja.


  --primjer IME  otvara sliku linije poznate dimenzije, nacrtanu u programu, s njezinim
                 tragom: krug (kružnica, D = 1), kvadrat (D = 1), koch (Kochova
                 krivulja, D = ln 4 / ln 3), kvadratni-koch (kvadratna Kochova
                 krivulja, D = 1,5), cesaro-koch[:KUT] (Cesàro–Kochova krivulja pri
                 kutu od 1 do 89°, zadano 75°), slucajni-koch[:SJEME] (Kochova krivulja
                 s izbočinama nasumce gore ili dolje), gosper (Gosperov otok),
                 zmaj (rub Heighwayeva zmaja), minkowski (Minkowskijeva kobasica)
                 ili sierpinski (Sierpińskijeva strelica)
  --referenca DATOTEKA  ispisuje referentno mjerenje vektorske linije (GeoJSON,
                 Shapefile, KML/KMZ, GPX, GeoPackage), bez prozora: za svako ravnalo
                 u metrima N i f hoda od početka, duljinu, srednji N + f i raspršenje
                 po 20 početaka, zatim D s intervalom od 95 %; linija u stupnjevima
                 mjeri se na elipsoidu WGS84
  --izvjestaj VJEŽBA IZVJEŠTAJ.pdf  bez prozora zapisuje izvještaj vježbe u PDF:
                 stranicu po mjerenju sa slikom, hodom, tablicom, grafom i D
  --razred RAZRED.csv VJEŽBA ...  bez prozora skuplja vježbe razreda (datoteke ili
                 mape) u tablicu CSV: redak po učeniku i mjerenju, s prosjekom
  --sloj IME     sloj datoteke (inače onaj s najduljom linijom)
  --objekt N     N-ti objekt sloja, od 1 (inače najdulja linija)
  --ravnala A:B:K  K ravnala od A do B metara (na slici i primjeru: piksela) u stalnom
                 omjeru (inače od dvostrukog razmaka točaka do desetine duljine u omjeru
                 korijena iz 2)
  --referenca SLIKA --trag X,Y[,X2,Y2]  bez prozora prati liniju na slici (ili na
                 primjeru: --referenca --primjer IME) kao alat „Trag linije“, u pikselima
                 slike: jedna točka uz rub tamnog područja ili dva kraja nacrtane linije;
                 ispisuje trag (točke, duljinu, udio tamnih piksela linije uz trag),
                 referentni hod (ravnalo, N, f, duljina, prosjek i rasipanje po
                 početcima), brojanje kutija i D s 95 % intervalom, pojasom ravnala i
                 ravnim dijelom grafa; bez --trag primjer se hoda svojom linijom
  --json         uz sliku ili primjer: ispis kao jedan JSON objekt
  --jezik JEZIK  jezik programa: hr (hrvatski, zadano) ili en (engleski); isto
                 --lang JEZIK
  -h, --help     ispisuje ove upute i izlazi
      --version  ispisuje inačicu programa i izlazi
  --             ono što slijedi ime je datoteke, i kad počinje crticom
</source>
        <translation>Usage: ravnalo [PICTURE | LAB.ravnalo]
       ravnalo --primjer NAME
       ravnalo --izvjestaj LAB.ravnalo REPORT.pdf
       ravnalo --razred CLASS.csv LAB.ravnalo|FOLDER ...
       ravnalo --referenca FILE [--sloj NAME] [--objekt N] [--ravnala A:B:K]
       ravnalo --referenca PICTURE --trag X,Y[,X2,Y2] [--ravnala A:B:K] [--json]
       ravnalo --referenca --primjer NAME [--trag ...] [--ravnala A:B:K] [--json]
       (each form also with --lang LANGUAGE)
Experimental approximation of the fractal dimension of a line by the divider method.

Without arguments it opens a window without a picture. A PICTURE given opens in it as
if chosen with the &quot;Load picture&quot; button; a picture can also be dropped on the window.
Pictures: PNG, JPEG, BMP, GIF, TIFF, WebP, PBM/PGM/PPM and ICO. A vector file
(GeoJSON, Shapefile, KML/KMZ, GPX, GeoPackage) opens its line as the trace.
A lab (.ravnalo) opens with its picture and every measurement, and the walk goes on.


  --primjer NAME  opens a picture of a line of known dimension, drawn by the program,
                 with its trace: krug (circle, D = 1), kvadrat (square, D = 1), koch
                 (Koch curve, D = ln 4 / ln 3), kvadratni-koch (quadratic Koch curve,
                 D = 1.5), cesaro-koch[:ANGLE] (Cesàro–Koch curve at an angle from 1
                 to 89°, 75° by default), slucajni-koch[:SEED] (Koch curve with its
                 bumps at random up or down), gosper (Gosper island), zmaj (boundary
                 of the Heighway dragon), minkowski (Minkowski sausage) or sierpinski
                 (Sierpiński arrowhead)
  --referenca FILE  prints the reference measurement of a vector line (GeoJSON,
                 Shapefile, KML/KMZ, GPX, GeoPackage), without a window: for each ruler
                 in metres N and f of the walk from the start, the length, the mean
                 N + f and its spread over 20 starts, then D with its 95 % interval; a
                 line in degrees is measured on the WGS84 ellipsoid
  --izvjestaj LAB REPORT.pdf  writes the lab&apos;s report as PDF without a window: a
                 page per measurement with the picture, the walk, the table, the plot
                 and D
  --razred CLASS.csv LAB ...  pools a class&apos;s labs (files or folders) into a CSV
                 table without a window: a row per student and measurement, with the
                 mean
  --sloj NAME    the file&apos;s layer (otherwise the one with the longest line)
  --objekt N     the layer&apos;s N-th feature, from 1 (otherwise the longest line)
  --ravnala A:B:K  K rulers from A to B metres (on a picture or an example: pixels) in
                 a constant ratio (otherwise from twice the point spacing to a tenth of
                 the length in the ratio of the square root of 2)
  --referenca PICTURE --trag X,Y[,X2,Y2]  traces the line on the picture without a
                 window (or on an example: --referenca --primjer NAME) as the &quot;Trace
                 line&quot; tool does, in the picture&apos;s pixels: one point by the edge of a
                 dark area or the two ends of a drawn line; prints the trace (points,
                 length, share of the line&apos;s dark pixels near the trace), the reference
                 walk (ruler, N, f, length, mean and spread over the starts), box
                 counting and D with its 95 % interval, the band of rulers and the
                 plot&apos;s straight part; without --trag an example is walked along its
                 own line
  --json         with a picture or an example: the output as one JSON object
  --lang LANGUAGE  the program&apos;s language: hr (Croatian, the default) or en
                 (English); also --jezik LANGUAGE
  -h, --help     prints this help and exits
      --version  prints the program&apos;s version and exits
  --             what follows is a file name, even when it begins with a dash
</translation>
    </message>
    <message>
        <location line="+288"/>
        <source>nepoznata opcija „%1“</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>uz „--referenca“ zadajte samo njezinu datoteku</source>
        <translation>with “--referenca” give only its file</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>zadajte najviše jednu sliku</source>
        <translation>give at most one picture</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zadajte ili sliku ili primjer, ne oboje</source>
        <translation>give either a picture or an example, not both</translation>
    </message>
</context>
<context>
    <name>dimension_estimate</name>
    <message>
        <location filename="../core/walk/dimension_estimate.cpp" line="+16"/>
        <source>Fraktalna dimenzija d:</source>
        <translation>Fractal dimension d:</translation>
    </message>
</context>
<context>
    <name>distance_readout</name>
    <message>
        <location filename="../core/walk/distance_readout.cpp" line="+35"/>
        <source>udaljenost = </source>
        <translation>distance = </translation>
    </message>
</context>
<context>
    <name>divider_walk</name>
    <message>
        <location filename="../core/walk/divider_walk.cpp" line="+23"/>
        <source>(x, y) = (</source>
        <translation>(x, y) = (</translation>
    </message>
    <message>
        <location line="+83"/>
        <source> Upisano je: „%1”.</source>
        <translation> Typed: “%1”.</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Duljina linije u m ili km treba mjerilo slike: zadajte ga tipkom Mjerilo…, ili upišite duljinu u pikselima.</source>
        <translation>A ruler in m or km needs the picture&apos;s scale: give it with the Scale… button, or type the length in pixels.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Ta je duljina na ovom prikazu dulja od 32767 piksela: upišite kraću ili smanjite prikaz.</source>
        <translation>On this view that length is longer than 32767 pixels: type a shorter one or reduce the view.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ta je duljina na ovom prikazu kraća od pola piksela: upišite dulju ili povećajte prikaz.</source>
        <translation>On this view that length is shorter than half a pixel: type a longer one or enlarge the view.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>duljina linije %1 px (upisano %2)</source>
        <translation>ruler %1 px (typed %2)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Tocka </source>
        <translation>Point </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Upišite duljinu linije: cijeli broj piksela, na primjer 100.</source>
        <translation>Type the ruler length: a whole number of pixels, for example 100.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duljina linije mora biti cijeli broj piksela, na primjer 100.</source>
        <translation>The ruler length must be a whole number of pixels, for example 100.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duljina linije mora biti cijeli broj piksela od -32768 do 32767, na primjer 100.</source>
        <translation>The ruler length must be a whole number of pixels from -32768 to 32767, for example 100.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duljina linije ne može biti 0 piksela: upišite cijeli broj piksela, na primjer 100.</source>
        <translation>The ruler length cannot be 0 pixels: type a whole number of pixels, for example 100.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Upišite S: broj, na primjer 3.</source>
        <translation>Type S: a number, for example 3.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S mora biti broj, na primjer 3.</source>
        <translation>S must be a number, for example 3.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S mora biti broj od -32768 do 32767, na primjer 3.</source>
        <translation>S must be a number from -32768 to 32767, for example 3.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S ne može biti 0: upišite broj, na primjer 3.</source>
        <translation>S cannot be 0: type a number, for example 3.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>duljina linije %1 px (upisano %2: duljina je cijeli broj piksela)</source>
        <translation>ruler %1 px (typed %2: the length is a whole number of pixels)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>negativna duljina linije: marker stoji nasuprot pokazivaču, hod ide unatrag</source>
        <translation>negative ruler: the marker stands opposite the pointer, the walk goes backwards</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>S = %1 (upisano %2: S je cijeli broj)</source>
        <translation>S = %1 (typed %2: S is a whole number)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>negativan S: svaka sljedeća iteracija mijenja smjer hoda</source>
        <translation>negative S: each further pass turns the walk&apos;s direction</translation>
    </message>
    <message>
        <location filename="../core/walk/divider_walk.h" line="+14"/>
        <source>Najprije pokrenite n-tu iteraciju.</source>
        <translation>Start the n-th pass first.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duljina linije u sljedećoj iteraciji bila bi 0 piksela. Zadajte dulju liniju ili manji S.</source>
        <translation>The ruler of the next pass would be 0 pixels. Give a longer ruler or a smaller S.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Jedno mjerenje može imati najviše 1000 iteracija. Pokrenite novo n-tom iteracijom.</source>
        <translation>A measurement can have at most 1000 passes. Start a new one with the n-th pass.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>U jednoj iteraciji može se zabilježiti najviše 32767 točaka.</source>
        <translation>A pass can record at most 32767 points.</translation>
    </message>
</context>
<context>
    <name>example_menu</name>
    <message>
        <location filename="../forms/results/example_menu.cpp" line="+53"/>
        <source>&amp;Primjeri</source>
        <translation>E&amp;xamples</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slike linija poznate dimenzije, nacrtane u programu: za provjeru mjerenja i praćenja linije.</source>
        <translation>Pictures of lines of known dimension, drawn by the program: to check measuring and tracing.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Cesàro–Kochova krivulja pod kutom…</source>
        <translation>Cesàro–Koch curve at an angle…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kut θ šiljka uz osnovicu, od %1° do %2° (60° daje Kochovu krivulju);
D = ln 4 / ln(2 + 2 cos θ):</source>
        <translation>The spike&apos;s angle θ at the base, from %1° to %2° (60° gives the Koch curve);
D = ln 4 / ln(2 + 2 cos θ):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Slučajna Kochova krivulja sa sjemenom…</source>
        <translation>Random Koch curve with a seed…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sjeme slučajnih okreta (isto sjeme, ista krivulja):</source>
        <translation>Seed of the random turns (the same seed, the same curve):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Stvarne obale (GSHHG)</source>
        <translation>Real coasts (GSHHG)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, %2 rezolucija</source>
        <translation>%1, %2 resolution</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1, prava D = %2. Jedan hod od početka linije ravnalima njezina omjera: D = %3. Prosjek preko %4 početaka: D = %5, jer hod koji ne počinje u vrhu siječe kutove.</source>
        <translation>%1, true D = %2. One walk from the line&apos;s beginning with the rulers of its ratio: D = %3. Mean over %4 starts: D = %5, since a walk that does not begin at a vertex cuts corners.</translation>
    </message>
</context>
<context>
    <name>example_shapes</name>
    <message>
        <location filename="../core/record/example_shapes.cpp" line="+64"/>
        <source> ili </source>
        <translation> or </translation>
    </message>
    <message>
        <location line="+68"/>
        <location line="+6"/>
        <source>primjer-</source>
        <translation>example-</translation>
    </message>
</context>
<context>
    <name>figure_export</name>
    <message>
        <location filename="../forms/results/figure_export.cpp" line="+26"/>
        <source>%1 nije moguće spremiti:
%2
Nema dovoljno memorije.</source>
        <translation>%1 could not be saved:
%2
There is not enough memory.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>-hod.png</source>
        <translation>-walk.png</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sliku</source>
        <translation>The picture</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>-graf.png</source>
        <translation>-plot.png</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Graf</source>
        <translation>The plot</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>-trag.geojson</source>
        <translation>-trace.geojson</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>px slike</source>
        <translation>picture px</translation>
    </message>
</context>
<context>
    <name>fit_report</name>
    <message numerus="yes">
        <location filename="../core/record/fit_report.cpp" line="+15"/>
        <source>%n stupnjeva slobode</source>
        <translation>
            <numerusform>%n degree of freedom</numerusform>
            <numerusform>%n degrees of freedom</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>pokrenite n-tu iteraciju</source>
        <translation>start the n-th pass</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>potrebna je (n+1)-va iteracija</source>
        <translation>an (n+1)-th pass is needed</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>obje posljednje iteracije trebaju barem jedan segment</source>
        <translation>both last passes need at least one segment</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>d se još ne može izračunati: %1</source>
        <translation>d cannot be worked out yet: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source> (izvan 1 ≤ D &lt; 2: to nije dimenzija linije)</source>
        <translation> (outside 1 ≤ D &lt; 2: that is no dimension of a line)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> ± %1 (standardna pogreška), 95 % interval ± %2 (Student t, %3)</source>
        <translation> ± %1 (standard error), 95 % interval ± %2 (Student&apos;s t, %3)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>, pogreška %1 (pravac kroz dvije točke)</source>
        <translation>, error %1 (a line through two points)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, prolaza: %1</source>
        <translation>, passes: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>, pogreška %1</source>
        <translation>, error %1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>ravnala u pravcu (od %1 do %2 px) pokrivaju manje od faktora 10: pravac možda ne pokazuje ravni dio grafa</source>
        <translation>the rulers in the fit (from %1 to %2 px) span less than a factor of 10: the line may not show the straight part of the plot</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>u pravcu su samo %1, a za pouzdan nagib potrebno ih je barem 5</source>
        <translation>the fit has only %1, and a reliable slope needs at least 5</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n različitih ravnala</source>
        <translation>
            <numerusform>%n ruler</numerusform>
            <numerusform>%n different rulers</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>najveće ravnalo (%1 px) ima samo %2, manje od 5: taj broj jako ovisi o tome gdje hod počinje</source>
        <translation>the largest ruler (%1 px) has only %2, fewer than 5: that count depends strongly on where the walk begins</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%n segmenata</source>
        <translation>
            <numerusform>%n segment</numerusform>
            <numerusform>%n segments</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../core/record/fit_report.h" line="+19"/>
        <source>nije procjenjiva</source>
        <translation>cannot be estimated</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>D ne ovisi o jedinici duljine: mjerilo množi sva ravnala istim brojem, pa pravac samo pomiče, a nagib ostaje.</source>
        <translation>D does not depend on the unit of length: the scale multiplies every ruler by the same number, so the line only moves and its slope stays.</translation>
    </message>
</context>
<context>
    <name>form1_layout</name>
    <message>
        <location filename="../forms/form1_layout.cpp" line="-44"/>
        <source>Pomoć</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Poništi zadnji korak: točku, početak iteracije ili Kraj (Backspace, Ctrl+Z)</source>
        <translation>Undo the last step: a point, the start of a pass or End (Backspace, Ctrl+Z)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ponovi poništeni korak (Ctrl+Y, Ctrl+Shift+Z)</source>
        <translation>Redo the step undone (Ctrl+Y, Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Zadajte koliko je duljina na slici u metrima ili kilometrima: dvjema točkama ili mjerilom karte</source>
        <translation>Give how long lengths on the picture are in metres or kilometres: by two points or by the map&apos;s scale</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Prikaži cijelu sliku smanjenu na veličinu polja, ili njezin gornji lijevi dio u prirodnoj veličini</source>
        <translation>Show the whole picture reduced to the area&apos;s size, or its top-left part at natural size</translation>
    </message>
</context>
<context>
    <name>frmResults</name>
    <message>
        <location filename="../forms/results/frmResults.cpp" line="+50"/>
        <source>Rezultati mjerenja</source>
        <translation>Measurement results</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Mjerenje:</source>
        <translation>&amp;Measurement:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sva mjerenja od pokretanja programa; trenutno je posljednje, a ranija se samo čitaju.</source>
        <translation>Every measurement since the program started; the current one is the last, the earlier ones are read only.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Tablica prolaza</source>
        <translation>Table of passes</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stup&amp;ci</source>
        <translation>&amp;Columns</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Koje stupce tablica prikazuje (i desni klik na zaglavlje). Kopiraj i CSV uvijek imaju sve.</source>
        <translation>Which columns the table shows (also a right click on the header). Copy and the CSV always have all.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Pravac kroz N + &amp;f</source>
        <translation>Line through N + &amp;f</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Uz trag: svakom prolazu pribroji ostatak f, udaljenost njegove zadnje točke do kraja linije podijeljenu s r, pa pravac ide kroz N + f umjesto kroz N.</source>
        <translation>With a trace: add to each pass its remainder f, the distance from its last point to the line&apos;s end divided by r, so that the line goes through N + f instead of N.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Spremi tr&amp;ag…</source>
        <translation>Save tr&amp;ace…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sprema trag kao GeoJSON za GIS: u pikselima slike, a s mjerilom u metrima (x prema istoku, y prema sjeveru).</source>
        <translation>Saves the trace as GeoJSON for a GIS: in the picture&apos;s pixels, or with a scale in metres (x east, y north).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Richardsonov graf</source>
        <translation>Richardson plot</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ln N prema ln r za svaki prolaz, s pravcem čiji je nagib -D; brojevi su u tablici i u tekstu ispod nje.</source>
        <translation>ln N against ln r for each pass, with the line whose slope is -D; the numbers are in the table and the text below it.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Kopiraj</source>
        <translation>C&amp;opy</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kopira prikazano mjerenje (sliku, tablicu, rezultate i referentni hod) za tablični kalkulator.</source>
        <translation>Copies the measurement shown (picture, table, results and reference walk) for a spreadsheet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Spremi CSV…</source>
        <translation>&amp;Save CSV…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sprema sva mjerenja od pokretanja programa, ranija i trenutno, u jednu CSV datoteku za tablični kalkulator: svako sa slikom, prikazom, mjerilom, tablicom, rezultatima i svim točkama. Vježbu za ponovno otvaranje sprema Ctrl+S.</source>
        <translation>Saves every measurement since the program started, the earlier ones and the current one, in one CSV file for a spreadsheet: each with its picture, view, scale, table, results and every point. Ctrl+S saves the lab to open again.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sprema dio slike kojim hod prolazi, u pikselima same slike, s hodom svakog prolaza u svojoj boji, a ispod njega legendu i mjernu crtu (u km ili m kad slika ima mjerilo).</source>
        <translation>Saves the part of the picture the walk goes through, at the picture&apos;s own pixels, with each pass&apos;s walk in its own colour, and beneath it a legend and a scale bar (in km or m when the picture has a scale).</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Spremi s&amp;liku…</source>
        <translation>Save &amp;picture…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Spremi &amp;graf…</source>
        <translation>Save p&amp;lot…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sprema Richardsonov graf kao PNG ili SVG.</source>
        <translation>Saves the Richardson plot as PNG or SVG.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Zatvori</source>
        <translation>Clos&amp;e</translation>
    </message>
    <message>
        <location line="+187"/>
        <source>Mjerenje %1</source>
        <translation>Measurement %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> (trenutno)</source>
        <translation> (current)</translation>
    </message>
</context>
<context>
    <name>frmTip</name>
    <message>
        <location filename="../forms/frmTip.cpp" line="+22"/>
        <source>1. Učitajte sliku koju želite.</source>
        <translation>1. Load the picture you want.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>2. Da bi odredili fraktalnu dimenziju prema formuli d = log(P)/log(S)</source>
        <translation>2. To find the fractal dimension by the formula d = log(P)/log(S)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     trebate znati P i S. S je omjer veće i manje linije, a P je omjer</source>
        <translation>     you need P and S. S is the ratio of the longer to the shorter ruler,</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     broja linija upotrijebljenih u (n+1)-voj i n-toj iteraciji.</source>
        <translation>     P the ratio of the rulers used in the (n+1)-th and the n-th pass.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>3. Određivanje S-a:</source>
        <translation>3. Setting S:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>     S (omjer veće i manje linije) trebate zadati. Također morate</source>
        <translation>     You give S (the ratio of the longer to the shorter ruler). You also</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     zadati duljinu linije koja će se koristiti u n-toj iteraciji. U</source>
        <translation>     give the length of the ruler used in the n-th pass. The (n+1)-th</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     (n+1)-voj iteraciji će se koristiti S puta kraća linija.</source>
        <translation>     pass uses a ruler S times shorter.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>4. Određivanje P-a:</source>
        <translation>4. Finding P:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>     Kliknite na gumb &apos;n-ta iteracija&apos; i prođite okolo željenog lika</source>
        <translation>     Click the &apos;n-th pass&apos; button and go round the shape you want</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     ili duž željene linije tako da klikate mišem po slici. Kad ste</source>
        <translation>     or along the line you want by clicking on the picture. When you</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     gotovi kliknite na gumb &apos;(n+1)-va iteracija&apos; i ponovite postupak</source>
        <translation>     are done, click the &apos;(n+1)-th pass&apos; button and do the same again</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     samo sa S puta manjom linijom</source>
        <translation>     only with a ruler S times shorter</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>5. Za kraj kliknite na gumb &apos;Kraj&apos;, a rezultat će se ispisati u listi</source>
        <translation>5. At the end click the &apos;End&apos; button, and the result is written in the</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>     sa desne strane od slike.</source>
        <translation>     list to the right of the picture.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>UPOZORENJE</source>
        <translation>WARNING</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Da bi rezultat bio veći ili jednak jedan (to je ujedno i ispravan</source>
        <translation>For the result to be one or more (which is also the right result,</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rezultat, jer dimenzija linije mora biti veća ili jednaka jedan, a</source>
        <translation>since the dimension of a line must be one or more and less than</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>manja od dva), kraćih linija mora biti barem S puta više od dužih.</source>
        <translation>two), there must be at least S times as many short rulers as long.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ako se linija ili lik ne okruži dovoljno precizno, ili kod nekih</source>
        <translation>If the line or shape is not gone round precisely enough, or with</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>netipičnih oblika može doći do pogreške.</source>
        <translation>some unusual shapes, an error may come out.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>POVRATAK I PONAVLJANJE</source>
        <translation>UNDO AND REDO</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;Poništi&apos; (Backspace, Ctrl+Z) vraća zadnji korak: točku, početak</source>
        <translation>&apos;Undo&apos; (Backspace, Ctrl+Z) takes back the last step: a point, the</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>iteracije ili &apos;Kraj&apos;. &apos;Ponovi&apos; (Ctrl+Y) ponovno izvodi ono što je</source>
        <translation>start of a pass or &apos;End&apos;. &apos;Redo&apos; (Ctrl+Y) does again what was</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>poništeno. Nova n-ta iteracija ne briše prijašnje mjerenje: ono ostaje</source>
        <translation>undone. A new n-th pass does not delete the measurement before: it stays</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>među mjerenjima u prozoru &apos;Rezultati…&apos;.</source>
        <translation>among the measurements in the &apos;Results…&apos; window.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>REZULTATI I SPREMANJE</source>
        <translation>RESULTS AND SAVING</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;Rezultati…&apos; (Alt+R) prikazuje svaku iteraciju, d posljednjih dviju,</source>
        <translation>&apos;Results…&apos; (Alt+R) shows every pass, d of the last two, the</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Richardsonov pravac i graf, za sadašnje i ranija mjerenja. &apos;Kopiraj&apos;</source>
        <translation>Richardson line and plot, for the current and earlier measurements.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>stavlja prikazano mjerenje u međuspremnik, &apos;Spremi CSV…&apos; sprema sva</source>
        <translation>&apos;Copy&apos; puts the measurement shown on the clipboard, &apos;Save CSV…&apos; saves</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mjerenja u CSV za tablični kalkulator, &apos;Spremi sliku…&apos; hodani dio</source>
        <translation>every measurement as CSV for a spreadsheet, &apos;Save picture…&apos; the walked</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>slike u njezinim pikselima s hodovima i mjernom crtom, &apos;Spremi</source>
        <translation>part of the picture at its own pixels with the walks and a scale bar,</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>graf…&apos; graf kao PNG ili SVG.</source>
        <translation>&apos;Save plot…&apos; the plot as PNG or SVG.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>VJEŽBA</source>
        <translation>THE LAB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gumb &apos;Vježba&apos; (Alt+V) sprema cijeli rad u datoteku vježbe (Ctrl+S)</source>
        <translation>The &apos;Lab&apos; button (Alt+B) saves the whole work in a lab file (Ctrl+S)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>i otvara ga ponovno (Ctrl+O): sliku, mjerilo, sva mjerenja i hod koji</source>
        <translation>and opens it again (Ctrl+O): the picture, scale, every measurement and</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>se nastavlja gdje je stao. Nespremljeni rad čuva se i nakon rušenja</source>
        <translation>the walk, which goes on where it stopped. Unsaved work is kept even</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>programa; sljedeće ga pokretanje nudi vratiti. Nastavnik u njemu</source>
        <translation>after a crash; the next start offers it back. In it a teacher</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>priprema vježbu s uputama za učenike, skuplja vježbe razreda</source>
        <translation>prepares a lab with instructions for students, pools the class&apos;s labs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(&apos;Razred…&apos;) i ispisuje izvještaj (PDF, Ctrl+P). Pri zatvaranju</source>
        <translation>(&apos;Class…&apos;) and prints the report (PDF, Ctrl+P). On closing, the</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>program pita za nespremljeno.</source>
        <translation>program asks about anything unsaved.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>ravnalo slika.png. Ctrl+O otvara izbor slike ili vježbe.</source>
        <translation>ravnalo picture.png. Ctrl+O opens the choice of a picture or a lab.</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>PRIKAZ SLIKE</source>
        <translation>SHOWING THE PICTURE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;Cijela slika&apos; prikazuje cijelu sliku umanjenu na polje. Kotačić miša</source>
        <translation>&apos;Whole picture&apos; shows the whole picture reduced to the area. The mouse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>povećava i smanjuje oko pokazivača, desna ili srednja tipka miša</source>
        <translation>wheel zooms in and out about the pointer, the right or middle button</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pomiče sliku, a Ctrl+klik na umanjenoj slici (ili dvoklik kad</source>
        <translation>moves the picture, and Ctrl+click on a reduced view (or a double</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>iteracija ne teče) otvara to mjesto u prirodnoj veličini. Kad je</source>
        <translation>click while no pass runs) opens that place at natural size. With the</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>slika odabrana: + i - povećavaju i smanjuju, 0 prikazuje cijelu</source>
        <translation>picture focused: + and - zoom in and out, 0 shows the whole</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>sliku, 1 prirodnu veličinu, a strelice pomiču prikaz. Hod se ne</source>
        <translation>picture, 1 natural size, and the arrows pan the view. The walk is</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nastavlja na drugom prikazu: prije promjene program pita, a</source>
        <translation>kept across views: only another picture asks first, and the</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dosadašnje mjerenje čuva.</source>
        <translation>measurement so far is kept.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SLIKA IZ DATOTEKE</source>
        <translation>A PICTURE FROM A FILE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sliku možete i povući mišem na prozor ili je zadati pri pokretanju:</source>
        <translation>A picture can also be dropped on the window or given at start:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>MJERILO</source>
        <translation>SCALE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;Mjerilo…&apos; (Alt+M): kliknite oba kraja mjerne skale karte pa</source>
        <translation>&apos;Scale…&apos; (Alt+S): click both ends of the map&apos;s scale bar and</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>upišite njezinu duljinu (npr. 2,5 km), ili zadajte mjerilo karte</source>
        <translation>type its length (e.g. 2.5 km), or give the map&apos;s scale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 : n i razlučivost skena. Duljine se tada pišu i u km ili m;</source>
        <translation>1 : n and the scan&apos;s resolution. Lengths are then given in km or m</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dimenzija D ne ovisi o jedinici.</source>
        <translation>too; the dimension D does not depend on the unit.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>TRAG LINIJE I TOČAN HOD</source>
        <translation>TRACE AND EXACT WALK</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>U prozoru &apos;Rezultati…&apos; gumb &apos;Trag linije&apos; prati rub lika (jedan</source>
        <translation>In the &apos;Results…&apos; window the &apos;Trace line&apos; button follows the edge of</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>klik) ili nacrtanu liniju (klik na početak i na kraj). Program je</source>
        <translation>a shape (one click) or a drawn line (a click at its start and end).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>zatim sam prehoda točno, s mnogo ravnala i početnih točaka, pa se</source>
        <translation>The program then walks it exactly, with many rulers and starts, so</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>vaš hod vidi uz točan na istom grafu, a D se daje s pouzdanim</source>
        <translation>your walk is seen beside the exact one on the same plot, and D is</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>intervalom. Kvačicama u tablici birate koja ravnala ulaze u</source>
        <translation>given with a confidence interval. The table&apos;s ticks choose which</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pravac. &apos;Primjeri&apos; otvaraju likove poznate dimenzije (krug, kvadrat,</source>
        <translation>rulers go into the line. &apos;Examples&apos; open shapes of known dimension</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kochova krivulja, kvadratna Kochova krivulja) za provjeru.</source>
        <translation>(circle, square, Koch curve, quadratic Koch curve) to check with.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>UDALJENOST</source>
        <translation>DISTANCE</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&apos;Odaberi prvu točku&apos; i klik postavljaju ishodište udaljenosti; taj</source>
        <translation>&apos;Choose the first point&apos; and a click set the distance&apos;s origin; that</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>klik ne dodaje točku hoda. Isto vrijedi za klikove mjerila i traga.</source>
        <translation>click adds no point to the walk. So do the scale&apos;s and trace&apos;s clicks.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Točka izvan slike broji se, a redak stanja iznad slike je imenuje.</source>
        <translation>A point outside the picture counts, and the status line names it.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>TIPKOVNICA</source>
        <translation>KEYBOARD</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kad je slika odabrana (Tab), Ctrl i strelice pomiču pokazivač za</source>
        <translation>With the picture focused (Tab), Ctrl and the arrows move the pointer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>jedan piksel, Ctrl, Shift i strelice za deset, a razmaknica ili</source>
        <translation>a pixel, Ctrl, Shift and the arrows ten, and Space or Enter clicks:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter klikne: bilježi točku, prvu točku, klik mjerila ili traga.</source>
        <translation>it records a point, the first point, a click of the scale or trace.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gumbi se biraju tipkom Alt i podcrtanim slovom ili Tabom.</source>
        <translation>Buttons are reached with Alt and the underlined letter, or with Tab.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>F1 otvara ovu pomoć. Ctrl+C u popisu točaka kopira sve retke.</source>
        <translation>F1 opens this help. Ctrl+C in the point list copies every line.</translation>
    </message>
</context>
<context>
    <name>jpeg_reader</name>
    <message>
        <location filename="../pictures/readers/jpeg_session.cpp" line="+42"/>
        <source>JPEG slika ima više od %1 prolaza.</source>
        <translation>The JPEG picture has more than %1 scans.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>JPEG slika ima previše prolaza za svoju veličinu.</source>
        <translation>The JPEG picture has too many scans for its size.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ovaj oblik JPEG slike nije podržan.</source>
        <translation>This kind of JPEG picture is not supported.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>JPEG datoteka sadrži daleko više podataka nego što slika te veličine može imati.</source>
        <translation>The JPEG file holds far more data than a picture of that size can have.</translation>
    </message>
</context>
<context>
    <name>known_shapes</name>
    <message>
        <location filename="../core/geometry/known_shapes.cpp" line="+137"/>
        <source>kružnica</source>
        <translation>circle</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>kvadrat</source>
        <translation>square</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Kochova krivulja</source>
        <translation>Koch curve</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>kvadratna Kochova krivulja</source>
        <translation>quadratic Koch curve</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Cesàro–Kochova krivulja</source>
        <translation>Cesàro–Koch curve</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>slučajna Kochova krivulja</source>
        <translation>random Koch curve</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Gosperov otok</source>
        <translation>Gosper island</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>rub Heighwayeva zmaja</source>
        <translation>boundary of the Heighway dragon</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Minkowskijeva kobasica</source>
        <translation>Minkowski sausage</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Sierpińskijeva strelica</source>
        <translation>Sierpiński arrowhead</translation>
    </message>
</context>
<context>
    <name>lab_contents</name>
    <message>
        <location filename="../core/walk/lab_contents.cpp" line="+14"/>
        <source>vježba ima previše mjerenja</source>
        <translation>the lab has too many measurements</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mjerenje ima više od 1000 iteracija</source>
        <translation>a measurement has more than 1000 passes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>iteracija ima više od 32767 točaka</source>
        <translation>a pass has more than 32767 points</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>iteracija ima neispravno mjerilo prikaza</source>
        <translation>a pass has an invalid view&apos;s scale</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mjerenje ima više oznaka pravca nego iteracija</source>
        <translation>a measurement has more fit marks than passes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>veličina slike nije ispravna</source>
        <translation>the picture&apos;s size is not valid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>prikaz slike nije ispravan</source>
        <translation>the picture&apos;s view is not valid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mjerilo slike nije ispravno</source>
        <translation>the picture&apos;s scale is not valid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>trag linije nije ispravan</source>
        <translation>the line&apos;s trace is not valid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>broj točaka iteracije nije ispravan</source>
        <translation>a pass&apos;s number of points is not valid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>iteracija koja traje nije ispravna</source>
        <translation>the running pass is not valid</translation>
    </message>
</context>
<context>
    <name>lab_record</name>
    <message>
        <location filename="../core/record/lab_record.cpp" line="+43"/>
        <source>Mjerenje</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slika</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nije učitana</source>
        <translation>not loaded</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Veličina slike (px)</source>
        <translation>Picture size (px)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prikaz: lijevo, gore (px slike)</source>
        <translation>View: left, top (picture px)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Prikaz: px slike po px polja</source>
        <translation>View: picture px per area px</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mjerilo</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nije zadano</source>
        <translation>not given</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>zadaje se s prvim prolazom</source>
        <translation>given with the first pass</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Standardna pogreška D</source>
        <translation>Standard error of D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>95 % interval D (±)</source>
        <translation>95 % interval of D (±)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Točaka u pravcu</source>
        <translation>Points in the fit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>D u rasponu 1 ≤ D &lt; 2</source>
        <translation>D within 1 ≤ D &lt; 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+82"/>
        <location line="+55"/>
        <location line="+59"/>
        <source>da</source>
        <translation>yes</translation>
    </message>
    <message>
        <location line="-195"/>
        <location line="+82"/>
        <location line="+55"/>
        <source>ne</source>
        <translation>no</translation>
    </message>
    <message>
        <location line="-117"/>
        <source>d (dvije posljednje iteracije)</source>
        <translation>d (last two passes)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pravac kroz</source>
        <translation>Line through</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N + f (s ostatkom)</source>
        <translation>N + f (with remainder)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D (Richardsonov pravac)</source>
        <translation>D (Richardson line)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Upozorenje</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Jedinica</source>
        <translation>Unit</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Trag</source>
        <translation>Trace</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>zatvoren</source>
        <translation>closed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>otvoren</source>
        <translation>open</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>točaka</source>
        <translation>points</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>duljina (px, px slike, %1)</source>
        <translation>length (px, picture px, %1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>duljina (px, px slike)</source>
        <translation>length (px, picture px)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Tamnih piksela linije uz trag</source>
        <translation>The line&apos;s dark pixels near the trace</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Širina nacrtane linije (px)</source>
        <translation>Width of the drawn line (px)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Slijepih krakova (tamo i natrag)</source>
        <translation>Dead ends (there and back)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>duljina (px)</source>
        <translation>length (px)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Referentni hod</source>
        <translation>Reference walk</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nije izračunat</source>
        <translation>not worked out</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Referentni hod: početaka</source>
        <translation>Reference walk: starts</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pojas ravnala (px): od</source>
        <translation>Band of rulers (px): from</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+34"/>
        <location line="+39"/>
        <source>do</source>
        <translation>to</translation>
    </message>
    <message>
        <location line="-71"/>
        <location line="+98"/>
        <source>Ravnalo r (px)</source>
        <translation>Ruler r (px)</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Prosjek N</source>
        <translation>Mean N</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SD N</source>
        <translation>SD N</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hodova</source>
        <translation>Walks</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+51"/>
        <source>U pojasu</source>
        <translation>In the band</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Referentni D</source>
        <translation>Reference D</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>95 % interval D (šesnaestine linije i ostaci)</source>
        <translation>95 % interval of D (the line&apos;s sixteenths and residuals)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Standardna pogreška D iz šesnaestina</source>
        <translation>Standard error of D from the sixteenths</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Standardna pogreška D iz ostataka</source>
        <translation>Standard error of D from the residuals</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Zakrivljenost grafa (kvadratni član)</source>
        <translation>The plot&apos;s curvature (quadratic term)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>pogreška</source>
        <translation>error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>značajna</source>
        <translation>significant</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nije značajna</source>
        <translation>not significant</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ravni dio: ravnala od</source>
        <translation>Straight part: rulers from</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ravni dio</source>
        <translation>Straight part</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>graf nema jednog ravnog dijela</source>
        <translation>the plot has no single straight part</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Dva pravca: lom pri r (px)</source>
        <translation>Two lines: break at r (px)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D ispod</source>
        <translation>D below</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D iznad</source>
        <translation>D above</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Referentni D, jedan hod od početka linije</source>
        <translation>Reference D, one walk from the line&apos;s beginning</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Veličina kutije (px)</source>
        <translation>Box size (px)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prosjek kutija</source>
        <translation>Mean boxes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mreža</source>
        <translation>Grids</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Najmanje kutija</source>
        <translation>Fewest boxes</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>izostavljena iz pravca: previše kutija</source>
        <translation>left out of the fit: too many boxes</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>D brojanja kutija</source>
        <translation>Box-counting D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>D brojanja kutija, najmanji pokrov</source>
        <translation>Box-counting D, smallest cover</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lokalni D: od (px duž traga)</source>
        <translation>Local D: from (px along the trace)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>95 % interval (±)</source>
        <translation>95 % interval (±)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Prolaz</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>r na slici (px)</source>
        <translation>r on the picture (px)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Točka</source>
        <translation>Point</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>x na slici</source>
        <translation>x on the picture</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>y na slici</source>
        <translation>y on the picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Izvan slike</source>
        <translation>Outside the picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dužina (°)</source>
        <translation>Longitude (°)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>x linije</source>
        <translation>x of the line</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Širina (°)</source>
        <translation>Latitude (°)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>y linije</source>
        <translation>y of the line</translation>
    </message>
</context>
<context>
    <name>line_colour_swatch</name>
    <message>
        <location filename="../forms/line_colour_swatch.cpp" line="+13"/>
        <source>Odaberite boju linije</source>
        <translation>Choose the line colour</translation>
    </message>
</context>
<context>
    <name>line_trace</name>
    <message>
        <location filename="../core/geometry/line_trace.h" line="+32"/>
        <source>slika je prazna</source>
        <translation>the picture is empty</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>slici nedostaju pikseli</source>
        <translation>the picture lacks pixels</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>slika je prevelika za praćenje linije</source>
        <translation>the picture is too large to trace a line in</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>slika je premala za praćenje ruba</source>
        <translation>the picture is too small to trace an edge in</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>na slici nema tamnih piksela</source>
        <translation>the picture has no dark pixels</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>na slici nema svijetlih piksela</source>
        <translation>the picture has no light pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>odabrana točka nije na slici</source>
        <translation>the point chosen is not on the picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>na tom mjestu nema tamne linije</source>
        <translation>there is no dark line at that place</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>na mjestu kraja nema tamne linije</source>
        <translation>there is no dark line at the end&apos;s place</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>kraj linije nije povezan s početkom</source>
        <translation>the line&apos;s end is not connected to its start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>početak i kraj linije su preblizu</source>
        <translation>the line&apos;s start and end are too close</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>na tom mjestu je tamno područje, a ne linija (za njegov rub odaberite „Rub područja“)</source>
        <translation>there is a dark area at that place, not a line (for its edge choose “An area&apos;s edge”)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>s linijom je spojeno previše tamnih piksela za praćenje</source>
        <translation>too many dark pixels are joined to the line to trace it</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>tamni pikseli na tom mjestu granaju se na previše mjesta: to nije jedna linija</source>
        <translation>the dark pixels at that place branch in too many places: that is not one line</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>blizu odabrane točke nema ruba tamnog područja</source>
        <translation>there is no edge of a dark area near the point chosen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>rub je predug za praćenje</source>
        <translation>the edge is too long to trace</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>praćenje je prekinuto</source>
        <translation>the tracing was cancelled</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>dio slike nije moguće pročitati</source>
        <translation>part of the picture cannot be read</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../app/main.cpp" line="+31"/>
        <source>ravnalo: ispis nije uspio: %1
</source>
        <translation>ravnalo: output failed: %1
</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>ravnalo: za referentni hod po slici zadajte trag: --trag X,Y ili --trag X,Y,X2,Y2
Za upute upišite: ravnalo --help
</source>
        <translation>ravnalo: for a reference walk on a picture give the trace: --trag X,Y or --trag X,Y,X2,Y2
For help type: ravnalo --help
</translation>
    </message>
</context>
<context>
    <name>map_scale</name>
    <message>
        <location filename="../core/views/map_scale.cpp" line="+108"/>
        <source>Duljina mora biti pozitivan broj s jedinicom m ili km, na primjer 2,5 km.</source>
        <translation>The length must be a positive number with the unit m or km, for example 2.5 km.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Ta je duljina prevelika da bi bila broj metara: upišite manju.</source>
        <translation>That length is too large to be a number of metres: type a smaller one.</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+17"/>
        <source>Mjerilo se piše kao 1 : n, na primjer 1 : 25000.</source>
        <translation>A scale is written as 1 : n, for example 1 : 25000.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Razlučivost mora biti broj točaka po inču od 1 do 1 000 000, na primjer 300 dpi.</source>
        <translation>The resolution must be a number of dots per inch from 1 to 1 000 000, for example 300 dpi.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>S tim bi brojevima piksel slike na zemlji bio dug beskonačno, a mjerilo mora biti konačan pozitivan broj: provjerite upisano.</source>
        <translation>With those numbers a picture pixel would be infinitely long on the ground, and a scale must be a finite positive number: check what you typed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>S tim bi brojevima piksel slike na zemlji bio dug 0 m, a mjerilo mora biti konačan pozitivan broj: provjerite upisano.</source>
        <translation>With those numbers a picture pixel would be 0 m long on the ground, and a scale must be a finite positive number: check what you typed.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Dvije točke mjerila su ista točka: kliknite dva različita mjesta.</source>
        <translation>The scale&apos;s two points are the same point: click two different places.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Mjerilo i razlučivost moraju biti pozitivni brojevi.</source>
        <translation>The scale and the resolution must be positive numbers.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>1 px slike = %1</source>
        <translation>1 picture px = %1</translation>
    </message>
</context>
<context>
    <name>outside_points</name>
    <message>
        <location filename="../core/record/outside_points.cpp" line="+34"/>
        <source> i </source>
        <translation> and </translation>
    </message>
    <message>
        <location line="+5"/>
        <source> i još %1</source>
        <translation> and %1 more</translation>
    </message>
</context>
<context>
    <name>pass_rows</name>
    <message>
        <location filename="../core/record/pass_rows.cpp" line="+52"/>
        <source>Prolaz</source>
        <translation>Pass</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ravnalo r (px)</source>
        <translation>Ruler r (px)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>r na slici (px)</source>
        <translation>r on the picture (px)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>r (%1)</source>
        <translation>r (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Točaka</source>
        <translation>Points</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Segmenata N</source>
        <translation>Segments N</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duljina N · r (px)</source>
        <translation>Length N · r (px)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>N · r na slici (px)</source>
        <translation>N · r on the picture (px)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>N · r (%1)</source>
        <translation>N · r (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>U pravcu</source>
        <translation>In the fit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lokalni D</source>
        <translation>Local D</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Izvan slike</source>
        <translation>Outside the picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Referentni N</source>
        <translation>Reference N</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>N − referentni N</source>
        <translation>N − reference N</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ostatak f</source>
        <translation>Remainder f</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>, izvan slike</source>
        <translation>, outside the picture</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
i još %1</source>
        <translation>
and %1 more</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>da</source>
        <translation>yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ne: ravnalo nije pozitivno</source>
        <translation>no: the ruler is not positive</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ne: nema segmenta</source>
        <translation>no: no segment</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ne: isključen</source>
        <translation>no: left out</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ne: izvan pojasa</source>
        <translation>no: outside the band</translation>
    </message>
</context>
<context>
    <name>picture_limits</name>
    <message>
        <location filename="../pictures/picture_limits.cpp" line="+8"/>
        <source>Slika je prevelika za učitavanje.</source>
        <translation>The picture is too large to load.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Slika je prevelika da bi se prikazala cijela.</source>
        <translation>The picture is too large to be shown whole.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Nema dovoljno memorije za učitavanje slike.</source>
        <translation>There is not enough memory to load the picture.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Slika je oštećena ili nepotpuna.</source>
        <translation>The picture is damaged or incomplete.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>To nije slika u podržanom obliku.</source>
        <translation>That is no picture in a supported format.</translation>
    </message>
</context>
<context>
    <name>picture_opening</name>
    <message>
        <location filename="../forms/picture_opening.cpp" line="+61"/>
        <source>Slike (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <location line="+170"/>
        <source>Vektorske linije (*.geojson *.json *.shp *.kml *.kmz *.gpx *.gpkg)</source>
        <translation>Vector lines (*.geojson *.json *.shp *.kml *.kmz *.gpx *.gpkg)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vježbe Ravnala (*.ravnalo)</source>
        <translation>Ravnalo labs (*.ravnalo)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sve datoteke (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Najprije učitajte sliku.</source>
        <translation>Load a picture first.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Slika stane u polje: cijela je već prikazana.</source>
        <translation>The picture fits the area: it is shown whole already.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Prikaži cijelu liniju smanjenu na veličinu polja, ili sredinu polja u prirodnoj veličini</source>
        <translation>Show the whole line reduced to the area&apos;s size, or the area&apos;s middle at natural size</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Prikaži cijelu sliku smanjenu na veličinu polja, ili njezin gornji lijevi dio u prirodnoj veličini</source>
        <translation>Show the whole picture reduced to the area&apos;s size, or its top-left part at natural size</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Datoteka se promijenila otkad je otvorena:
%1</source>
        <translation>The file has changed since it was opened:
%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Prikazati je kakva je sada? Tada je to nova slika.</source>
        <translation>Show it as it is now? It is then a new picture.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Prikaži novu sliku</source>
        <translation>Show the new picture</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zadrži prikaz</source>
        <translation>Keep the view</translation>
    </message>
</context>
<context>
    <name>plot_axes</name>
    <message>
        <location filename="../forms/results/plot/plot_axes.cpp" line="+72"/>
        <source>ln r   (%1)</source>
        <translation>ln r   (%1)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>ln N   (N: broj segmenata)</source>
        <translation>ln N   (N: number of segments)</translation>
    </message>
</context>
<context>
    <name>plot_labels</name>
    <message>
        <location filename="../forms/results/plot/plot_labels.cpp" line="+20"/>
        <source> i još %1</source>
        <translation> and %1 more</translation>
    </message>
</context>
<context>
    <name>plot_legend</name>
    <message>
        <location filename="../forms/results/plot/plot_legend.cpp" line="+30"/>
        <source> (izvan 1 ≤ D &lt; 2)</source>
        <translation> (outside 1 ≤ D &lt; 2)</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>ručni prolazi, pravac kroz %1</source>
        <translation>hand passes, line through %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ručni prolazi</source>
        <translation>hand passes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>prolaz izvan pravca</source>
        <translation>pass outside the fit</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>referentni hod (prosjek ± SD)</source>
        <translation>reference walk (mean ± SD)</translation>
    </message>
</context>
<context>
    <name>point_list</name>
    <message>
        <location filename="../forms/point_list_accessible.cpp" line="+78"/>
        <source>Popis točaka</source>
        <translation>Point list</translation>
    </message>
</context>
<context>
    <name>ravnalo::ClassDotPlot</name>
    <message>
        <location filename="../forms/class/class_dot_plot.cpp" line="+127"/>
        <source>D (Richardsonov pravac)</source>
        <translation>D (Richardson line)</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>D učenika</source>
        <translation>students&apos; D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>referentni D</source>
        <translation>reference D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>objavljeni (poznati) D</source>
        <translation>published (known) D</translation>
    </message>
</context>
<context>
    <name>ravnalo::Form1</name>
    <message>
        <location filename="../forms/Form1.cpp" line="-387"/>
        <source>Spremiti vježbu prije otvaranja druge?</source>
        <translation>Save the lab before opening another?</translation>
    </message>
    <message>
        <location line="+306"/>
        <source>Čitanje slike…</source>
        <translation>Reading the picture…</translation>
    </message>
    <message>
        <location line="+150"/>
        <source>Spremiti vježbu prije izlaska?</source>
        <translation>Save the lab before quitting?</translation>
    </message>
</context>
<context>
    <name>ravnalo::InstructionsWindow</name>
    <message>
        <location filename="../forms/labs/instructions_window.cpp" line="+13"/>
        <location line="+7"/>
        <source>Upute za vježbu</source>
        <translation>Lab instructions</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Zatvori</source>
        <translation>Clos&amp;e</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Učenik: nije upisan</source>
        <translation>Student: not entered</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Učenik: %1</source>
        <translation>Student: %1</translation>
    </message>
</context>
<context>
    <name>ravnalo::LabFiles</name>
    <message>
        <location filename="../forms/labs/lab_files.cpp" line="+67"/>
        <location line="+181"/>
        <source>Vježbe Ravnala (*.ravnalo)</source>
        <translation>Ravnalo labs (*.ravnalo)</translation>
    </message>
    <message>
        <location line="-132"/>
        <source>Slika vježbe nije pronađena:
%1

Pronađite je: prihvaća se samo ista slika (provjerava se njezin sadržaj).</source>
        <translation>The lab&apos;s picture was not found:
%1

Find it: only the same picture is taken (its content is checked).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Pronađi sliku…</source>
        <translation>Find the picture…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Slika vježbe: %1</source>
        <translation>The lab&apos;s picture: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Slika vježbe (%1)</source>
        <translation>The lab&apos;s picture (%1)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sve datoteke (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Tu datoteku nije moguće pročitati:
%1
%2</source>
        <translation>That file cannot be read:
%1
%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>To nije slika na kojoj je vježba mjerena:
%1

Njezin se sadržaj razlikuje od zapisanog u vježbi (veličina ili SHA-256), pa bi se točke našle na drugim mjestima. Pronađite izvornu sliku.</source>
        <translation>That is not the picture the lab was measured on:
%1

Its content differs from what the lab records (size or SHA-256), so the points would land in other places. Find the original picture.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Vježbu nije moguće otvoriti: primjer „%1“ ne postoji u ovoj inačici Ravnala.</source>
        <translation>The lab cannot be opened: the example “%1” does not exist in this version of Ravnalo.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Slika vježbe ima drugu veličinu nego kad je vježba spremljena; mjerenja se ne mogu nastaviti na njoj.</source>
        <translation>The lab&apos;s picture has another size than when the lab was saved; the measurements cannot go on on it.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Vježbu nije moguće otvoriti:
%1
%2</source>
        <translation>The lab cannot be opened:
%1
%2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Najprije učitajte sliku vježbe i zadajte njezino mjerilo.</source>
        <translation>First load the lab&apos;s picture and give its scale.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>-vjezba</source>
        <translation>-lab</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Učenik</source>
        <translation>Student</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ime i prezime (sprema se s rezultatima vježbe):</source>
        <translation>Name and surname (saved with the lab&apos;s results):</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Ravnalo se prošli put nije zatvorilo kako treba, a rad nije bio spremljen.</source>
        <translation>Ravnalo did not close properly last time, and the work was not saved.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Rad se može vratiti kakav je bio nakon posljednjeg koraka.</source>
        <translation>The work can be restored as it was after the last step.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rad na vježbi %1 može se vratiti kakav je bio nakon posljednjeg koraka.</source>
        <translation>The work on the lab %1 can be restored as it was after the last step.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vrati nespremljeni rad od %1</source>
        <translation>Restore the unsaved work of %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ne vraćaj</source>
        <translation>Don&apos;t restore</translation>
    </message>
</context>
<context>
    <name>ravnalo::PrepareDialog</name>
    <message>
        <location filename="../forms/labs/prepare_dialog.cpp" line="+25"/>
        <source>Pripremi vježbu</source>
        <translation>Prepare a lab</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Slika: %1 (%2 × %3 px)</source>
        <translation>Picture: %1 (%2 × %3 px)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Mjerilo: %1</source>
        <translation>Scale: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mjerilo: nije zadano (duljine samo u pikselima)</source>
        <translation>Scale: not given (lengths in pixels only)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Duljina linije: %1, S = %2</source>
        <translation>Ruler length: %1, S = %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Trag linije za referentni hod: da</source>
        <translation>The line&apos;s trace for the reference walk: yes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Učenici će dobiti:</source>
        <translation>Students will get:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Upute za učenike (prikazuju se uz sliku):</source>
        <translation>&amp;Instructions for students (shown beside the picture):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Spremi vježbu…</source>
        <translation>&amp;Save lab…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ravnalo::TraceRunner</name>
    <message>
        <location filename="../forms/trace_runner.cpp" line="+39"/>
        <source>Praćenje linije: %1 piksela  (Esc prekida)</source>
        <translation>Tracing the line: %1 pixels  (Esc cancels)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Praćenje linije…  (Esc prekida)</source>
        <translation>Tracing the line…  (Esc cancels)</translation>
    </message>
</context>
<context>
    <name>ravnalo::frmClass</name>
    <message>
        <location filename="../forms/class/frmClass.cpp" line="+51"/>
        <source>Razred</source>
        <translation>Class</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Dodaj &amp;vježbe…</source>
        <translation>Add &amp;labs…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dodaje datoteke vježbi (.ravnalo) učenika; isto mjerenje dodano dvaput broji se jednom.</source>
        <translation>Adds students&apos; lab files (.ravnalo); the same measurement added twice counts once.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dodaj &amp;mapu…</source>
        <translation>Add a &amp;folder…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dodaje sve vježbe (.ravnalo) iz jedne mape.</source>
        <translation>Adds every lab (.ravnalo) of one folder.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mjerenja razreda</source>
        <translation>The class&apos;s measurements</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Redak po učeniku i mjerenju: slika, broj iteracija, d, D s intervalom, referentni D, razlika i D brojanja kutija.</source>
        <translation>A row per student and measurement: the picture, the number of passes, d, D with its interval, the reference D, the difference and the box-counting D.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Učenik</source>
        <translation>Student</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Slika</source>
        <translation>Picture</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Iteracija</source>
        <translation>Passes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>d</source>
        <translation>d</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D ± 95 %</source>
        <translation>D ± 95 %</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Referentni D</source>
        <translation>Reference D</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>D − ref.</source>
        <translation>D − ref.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D kutija</source>
        <translation>Box D</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Spremi &amp;CSV…</source>
        <translation>Save &amp;CSV…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spremi &amp;graf…</source>
        <translation>Save p&amp;lot…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Zatvori</source>
        <translation>Clos&amp;e</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Čitanje vježbi razreda…</source>
        <translation>Reading the class&apos;s labs…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Neke datoteke nisu vježbe koje se mogu pročitati:
%1</source>
        <translation>Some files are not labs that can be read:
%1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Vježbi: %1, mjerenja: %2</source>
        <translation>Labs: %1, measurements: %2</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>%1, mjerenje %2</source>
        <translation>%1, measurement %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Nijedno mjerenje još nema D (potrebne su barem dvije iteracije).</source>
        <translation>No measurement has a D yet (at least two passes are needed).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prosjek D razreda: %1, standardna devijacija %2 (mjerenja s D: %3)</source>
        <translation>The class&apos;s mean D: %1, standard deviation %2 (measurements with D: %3)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Vježbe Ravnala (*.ravnalo)</source>
        <translation>Ravnalo labs (*.ravnalo)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Sve datoteke (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>razred</source>
        <translation>class</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>SVG (*.svg)</source>
        <translation>SVG (*.svg)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>razred-graf</source>
        <translation>class-plot</translation>
    </message>
</context>
<context>
    <name>ravnalo::frmTip</name>
    <message>
        <location filename="../forms/frmTip.cpp" line="+32"/>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Kako koristiti ovaj program...</source>
        <translation>How to use this program...</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>real_coast_files</name>
    <message>
        <location filename="../forms/real_coast_files.cpp" line="+39"/>
        <source>objavljeno D = %1 za ravnala %2–%3 km (%4)</source>
        <translation>published D = %1 for rulers of %2–%3 km (%4)</translation>
    </message>
</context>
<context>
    <name>real_coasts</name>
    <message>
        <location filename="../vectors/real_coasts.cpp" line="+11"/>
        <source>Richardson 1961, prema Mandelbrotu 1967</source>
        <translation>Richardson 1961, after Mandelbrot 1967</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zapadna obala Velike Britanije</source>
        <translation>West coast of Britain</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+5"/>
        <location line="+5"/>
        <location line="+5"/>
        <source>srednja</source>
        <translation>intermediate</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+6"/>
        <location line="+5"/>
        <location line="+4"/>
        <source>visoka</source>
        <translation>high</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>puna</source>
        <translation>full</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Obala Australije</source>
        <translation>Coast of Australia</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+5"/>
        <source>niska</source>
        <translation>low</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Obala Južnoafričke Republike</source>
        <translation>Coast of South Africa</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Hrvatska obala s otocima</source>
        <translation>Croatian coast with its islands</translation>
    </message>
</context>
<context>
    <name>record_labels</name>
    <message>
        <location filename="../forms/results/record_labels.cpp" line="+65"/>
        <source>Slika nije učitana.</source>
        <translation>No picture is loaded.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Dvije posljednje iteracije: </source>
        <translation>Last two passes: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ravnala %1 i %2 px stoje u omjeru %3, a ne S = %4: duljine se zaokružuju na cijele piksele, pa taj d odstupa. Pravac koristi stvarna ravnala.</source>
        <translation>The rulers %1 and %2 px stand in the ratio %3, not S = %4: lengths are rounded to whole pixels, so that d is off. The line uses the real rulers.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Richardsonov pravac kroz %1: %2</source>
        <translation>Richardson line through %1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Richardsonov pravac: potrebne su barem dvije iteracije s različitim ravnalima i barem jednim segmentom.</source>
        <translation>Richardson line: at least two passes with different rulers and at least one segment are needed.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Upozorenje: </source>
        <translation>Warning: </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mjerilo %1. %2</source>
        <translation>Scale %1. %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Referentni hod po tragu: računa se…</source>
        <translation>Reference walk along the trace: being worked out…</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>
Trag na slici obojen je po lokalnom D: svijetloplavo %1, narančasto %2, tamnocrveno %3 i više.</source>
        <translation>
The trace on the picture is coloured by local D: light blue %1, orange %2, dark red %3 and above.</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Referentni hod po tragu, %1 početaka po ravnalu</source>
        <translation>Reference walk along the trace, %1 starts per ruler</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> (%1 ravnala, %2–%3 px)</source>
        <translation> (%1 rulers, %2–%3 px)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source> Izostavljeno iz pravca veličina kutija: %1 (previše kutija).</source>
        <translation> Box sizes left out of the fit: %1 (too many boxes).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> Na manje mreža prebrojeno veličina: %1.</source>
        <translation> Sizes counted on fewer grids: %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
%1: %2; ovdje izmjereno nad istim ravnalima.</source>
        <translation>
%1: %2; measured here over the same rulers.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>r: duljina ravnala u pikselima</source>
        <translation>r: the ruler&apos;s length in pixels</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; 100 px = %1</source>
        <translation>; 100 px = %1</translation>
    </message>
</context>
<context>
    <name>reference_command</name>
    <message>
        <location filename="../app/reference_command.cpp" line="+78"/>
        <source>nepoznat primjer</source>
        <translation>unknown example</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Slika: %1
</source>
        <translation>Picture: %1
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>
Ravnalo r (px)	N (prosjek)	SD N	f (prosjek)	Duljina N · r (px)	U pojasu
</source>
        <translation>
Ruler r (px)	N (mean)	SD N	f (mean)	Length N · r (px)	In the band
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>da</source>
        <translation>yes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ne</source>
        <translation>no</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>
Veličina kutije (px)	Prosjek kutija	Najmanje kutija	U pojasu
</source>
        <translation>
Box size (px)	Mean boxes	Fewest boxes	In the band
</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>ravnalo: liniju nije moguće pratiti: %1
</source>
        <translation>ravnalo: the line cannot be traced: %1
</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nema traga</source>
        <translation>no trace</translation>
    </message>
</context>
<context>
    <name>reference_text</name>
    <message>
        <location filename="../core/record/reference_text.cpp" line="+36"/>
        <source>Trag: zatvorena linija, %1 točaka, duljina %2 px slike</source>
        <translation>Trace: closed line, %1 points, length %2 picture px</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trag: otvorena linija, %1 točaka, duljina %2 px slike</source>
        <translation>Trace: open line, %1 points, length %2 picture px</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Linija je tanka pa nema svoj rub: praćena je kao nacrtana linija, od kraja do kraja.</source>
        <translation>The line is thin and has no edge of its own: it was traced as a drawn line, from end to end.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Ovo je rub nacrtane linije; za samu liniju odaberite „Nacrtana linija“.</source>
        <translation>This is the edge of a drawn line; for the line itself choose “A drawn line”.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Uz trag leži %1 tamnih piksela linije.</source>
        <translation>%1 of the line&apos;s dark pixels lie near the trace.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Uz trag leži samo %1 tamnih piksela linije: dio linije (ili onoga što je dodiruje) trag ne prati.</source>
        <translation>Only %1 of the line&apos;s dark pixels lie near the trace: the trace does not follow part of the line (or of what touches it).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Trag ulazi u slijepe krakove linije i vraća se iz njih (%1, ukupno %2 px prijeđeno dvaput).</source>
        <translation>The trace goes into the line&apos;s dead ends and back out of them (%1, in all %2 px covered twice).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>U pojasu je premalo ravnala (%1, a treba ih barem %2) da bi se ocijenilo je li graf ravan</source>
        <translation>The band has too few rulers (%1, and at least %2 are needed) to judge whether the plot is straight</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>D = %1 za ravnala %2 (cijeli pojas: graf se ne savija)</source>
        <translation>D = %1 for the rulers %2 (the whole band: the plot does not bend)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>D = %1 za ravnala %2 (ravni dio grafa)</source>
        <translation>D = %1 for the rulers %2 (the plot&apos;s straight part)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Graf nema jednog ravnog dijela</source>
        <translation>The plot has no single straight part</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>: savija se</source>
        <translation>: it bends</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; dva pravca: D = %1 ispod r ≈ %2 px, D = %3 iznad</source>
        <translation>; two lines: D = %1 below r ≈ %2 px, D = %3 above</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>od nekoliko piksela, širine linije, razmaka točaka traga i %1 mm karte (%2 px)</source>
        <translation>from a few pixels, the line&apos;s width, the spacing of the trace&apos;s points and %1 mm of the map (%2 px)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>od nekoliko piksela, širine linije i razmaka točaka traga</source>
        <translation>from a few pixels, the line&apos;s width and the spacing of the trace&apos;s points</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pojas ravnala kojima se vjeruje: %1 (%2 do ravnala s barem 10 koraka); ravnala izvan njega ne ulaze u pravac.</source>
        <translation>Band of rulers trusted: %1 (%2 up to the ruler with at least 10 steps); rulers outside it do not enter the fit.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Nijedno ravnalo nije u pojasu kojem se vjeruje: trag je prekratak.</source>
        <translation>No ruler is in the band trusted: the trace is too short.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Referentni hod (%1 početaka, %2 ravnala u pojasu): D = %3%4, 95 % interval %5–%6 (iz šesnaestina linije i ostataka oko pravca).</source>
        <translation>Reference walk (%1 starts, %2 rulers in the band): D = %3%4, 95 % interval %5–%6 (from the line&apos;s sixteenths and the residuals about the fit).</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Referentni hod (%1 početaka): %2.</source>
        <translation>Reference walk (%1 starts): %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Brojanje kutija: </source>
        <translation>Box counting: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D = %1 (prosjek mreža)</source>
        <translation>D = %1 (mean over the grids)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nema pravca</source>
        <translation>no line</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, D = %1 (najmanji pokrov)</source>
        <translation>, D = %1 (smallest cover)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Lokalni D duž traga (hod u prozoru od četvrtine traga): od %1 do %2.</source>
        <translation>Local D along the trace (a walk in a window of a quarter of the trace): from %1 to %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1, prava D = </source>
        <translation>%1, true D = </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Ravnala koja pogađaju njezine vrhove: %1 px.</source>
        <translation>Rulers that hit its vertices: %1 px.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> Jednim hodom od početka linije tim ravnalima D = %1: tim se hodom dobiva prava D.</source>
        <translation> One walk from the line&apos;s beginning with those rulers gives D = %1: that walk gives the true D.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Jednim hodom od početka linije tim ravnalima D = %1: ni tim se hodom ne dobiva točno prava D (linija nacrtana do konačnog reda joj se tek približava).</source>
        <translation> One walk from the line&apos;s beginning with those rulers gives D = %1: even that walk does not give the true D exactly (a line drawn to a finite order only comes near it).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source> Prosjek preko %1 početaka daje D = %2 jer hod koji ne počinje u vrhu siječe kutove.</source>
        <translation> The mean over %1 starts gives D = %2, because a walk that does not begin at a vertex cuts corners.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Prosjek preko %1 početaka daje D = %2.</source>
        <translation> The mean over %1 starts gives D = %2.</translation>
    </message>
</context>
<context>
    <name>richardson_plot</name>
    <message>
        <location filename="../forms/results/plot/richardson_plot.cpp" line="+25"/>
        <source>r: duljina ravnala u pikselima</source>
        <translation>r: the ruler&apos;s length in pixels</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pravac se crta kad barem dvije iteracije s različitim ravnalima imaju po jedan segment.</source>
        <translation>The line is drawn once at least two passes with different rulers have a segment each.</translation>
    </message>
    <message>
        <location line="+349"/>
        <source>Richardsonov graf: ln N prema ln r</source>
        <translation>Richardson plot: ln N against ln r</translation>
    </message>
</context>
<context>
    <name>safe_save</name>
    <message>
        <location filename="../files/safe_save.cpp" line="+40"/>
        <source>Naziv datoteke je predugačak: ima %1 bajtova, a smije ih imati najviše %2.</source>
        <translation>The file name is too long: it has %1 bytes, and may have at most %2.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ta datoteka pripada drugom korisniku; spremite pod drugim nazivom.</source>
        <translation>That file belongs to another user; save under another name.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Naziv datoteke nije ispravan.</source>
        <translation>The file name is not valid.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>To nije obična datoteka: poveznica ne vodi ni do jedne datoteke.</source>
        <translation>That is no regular file: the link leads to no file.</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>Datoteka se promijenila dok se spremala; spremite ponovno.</source>
        <translation>The file changed while it was saved; save again.</translation>
    </message>
</context>
<context>
    <name>save_name_dialog</name>
    <message>
        <location filename="../forms/results/save_name_dialog.cpp" line="+12"/>
        <source>Datoteku nije moguće spremiti:
%1
%2</source>
        <translation>The file could not be saved:
%1
%2</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>mjerenje</source>
        <translation>measurement</translation>
    </message>
</context>
<context>
    <name>scale_dialog</name>
    <message>
        <location filename="../forms/scale_dialog.cpp" line="+40"/>
        <location line="+126"/>
        <source>Mjerilo</source>
        <translation>Scale</translation>
    </message>
    <message>
        <location line="-120"/>
        <source>Sada: %1. Duljine se pišu i u %2.</source>
        <translation>Now: %1. Lengths are given in %2 too.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Slika još nema mjerilo: duljine su samo u pikselima.</source>
        <translation>The picture has no scale yet: lengths are in pixels only.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Poznata duljina na slici</source>
        <translation>A known length on the picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kliknite oba kraja mjerne skale karte (ili dva mjesta poznate udaljenosti), pa upišite njihovu udaljenost u m ili km.</source>
        <translation>Click both ends of the map&apos;s scale bar (or two places a known distance apart), then type their distance in m or km.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Odaberi dvije točke…</source>
        <translation>&amp;Choose two points…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Mjerilo karte i razlučivost skena</source>
        <translation>The map&apos;s scale and the scan&apos;s resolution</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Na primjer 1 : 25000</source>
        <translation>For example 1 : 25000</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Točaka po inču, na primjer 300</source>
        <translation>Dots per inch, for example 300</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Razlučivost je iz datoteke slike.</source>
        <translation>The resolution is from the picture&apos;s file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Datoteka ne navodi razlučivost: upišite onu kojom je karta skenirana.</source>
        <translation>The file gives no resolution: type the one the map was scanned at.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Postavi</source>
        <translation>&amp;Set</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Mjerilo karte (1 : n):</source>
        <translation>&amp;Map&apos;s scale (1 : n):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Razlučivost (dpi):</source>
        <translation>&amp;Resolution (dpi):</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Ukloni mjerilo</source>
        <translation>Remo&amp;ve the scale</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Točke su %1 px slike jedna od druge.
Kolika je ta udaljenost na zemlji (na primjer 2,5 km ili 800 m)?</source>
        <translation>The points are %1 picture px apart.
How long is that distance on the ground (for example 2.5 km or 800 m)?</translation>
    </message>
</context>
<context>
    <name>system_reasons</name>
    <message>
        <location filename="../files/system_reasons.cpp" line="+18"/>
        <source>pogreška sustava %1, broj %2</source>
        <translation>system error %1, number %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Datoteka ne postoji.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nemate dopuštenje za čitanje te datoteke.</source>
        <translation>You have no permission to read that file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+43"/>
        <source>Simboličke poveznice na putu do datoteke čine petlju.</source>
        <translation>The symbolic links on the file&apos;s path form a loop.</translation>
    </message>
    <message>
        <location line="-40"/>
        <location line="+37"/>
        <source>Naziv datoteke ili puta predugačak je.</source>
        <translation>The file&apos;s or path&apos;s name is too long.</translation>
    </message>
    <message>
        <location line="-34"/>
        <location line="+32"/>
        <location line="+18"/>
        <source>To je mapa, a ne datoteka.</source>
        <translation>That is a folder, not a file.</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>Nema dovoljno memorije za otvaranje datoteke.</source>
        <translation>There is not enough memory to open the file.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Datoteku nije moguće otvoriti (%1).</source>
        <translation>The file could not be opened (%1).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Datoteku nije moguće pročitati (%1).</source>
        <translation>The file could not be read (%1).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Pisanje nije uspjelo.</source>
        <translation>Writing failed.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ta mapa ne postoji.</source>
        <translation>That folder does not exist.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nemate dopuštenje za pisanje u tu mapu.</source>
        <translation>You have no permission to write in that folder.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ta mapa je samo za čitanje.</source>
        <translation>That folder is read-only.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Na disku nema dovoljno mjesta.</source>
        <translation>There is not enough room on the disk.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Pisanje na disk nije uspjelo (pogreška ulaza/izlaza).</source>
        <translation>Writing to the disk failed (an input/output error).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Datoteku nije moguće zapisati (%1).</source>
        <translation>The file could not be written (%1).</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>To je uređaj, a ne obična datoteka.</source>
        <translation>That is a device, not a regular file.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>To nije obična datoteka.</source>
        <translation>That is no regular file.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>to je mapa.</source>
        <translation>it is a folder.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>to je uređaj.</source>
        <translation>it is a device.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>to je imenovana cijev.</source>
        <translation>it is a named pipe.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>to je utičnica.</source>
        <translation>it is a socket.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>to je nešto drugo.</source>
        <translation>it is something else.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>To nije obična datoteka: </source>
        <translation>That is no regular file: </translation>
    </message>
</context>
<context>
    <name>trace_tool</name>
    <message>
        <location filename="../forms/results/trace_tool.cpp" line="+16"/>
        <source>&amp;Trag linije</source>
        <translation>&amp;Trace line</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prikaži t&amp;rag</source>
        <translation>Show t&amp;race</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Program prati liniju na slici (rub područja ili nacrtanu liniju) i sam hoda po njoj ravnalima, pa se taj referentni hod vidi uz vaše prolaze.</source>
        <translation>The program follows the line on the picture (an area&apos;s edge or a drawn line) and walks it itself with rulers, so that this reference walk is seen beside your passes.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rub područja (jedan klik na rub)</source>
        <translation>An area&apos;s edge (one click at the edge)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nacrtana linija (klik na početak i kraj)</source>
        <translation>A drawn line (a click at its start and end)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ukloni trag</source>
        <translation>Remove the trace</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Trag se crta preko slike, nikad u njezine piksele.</source>
        <translation>The trace is drawn over the picture, never into its pixels.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Kliknite rub obale (ili područja) na slici.</source>
        <translation>Click the edge of the coast (or area) on the picture.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kliknite početak linije na slici.</source>
        <translation>Click the line&apos;s start on the picture.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kliknite kraj linije.</source>
        <translation>Click the line&apos;s end.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pratim liniju…</source>
        <translation>Tracing the line…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Trag nije pronađen: %1.</source>
        <translation>No trace found: %1.</translation>
    </message>
</context>
<context>
    <name>two_pass_result</name>
    <message>
        <location filename="../core/record/two_pass_result.cpp" line="+52"/>
        <source>nije pokrenuta nijedna iteracija</source>
        <translation>no pass was started</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nakon n-te iteracije nije bilo (n+1)-ve</source>
        <translation>no (n+1)-th pass followed the n-th</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>jedna od iteracija nema nijedan segment</source>
        <translation>one of the passes has no segment</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>S nije veći od 1</source>
        <translation>S is not above 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>d nije između 1 i 2</source>
        <translation>d is not between 1 and 2</translation>
    </message>
</context>
<context>
    <name>vector_choice_dialog</name>
    <message>
        <location filename="../forms/vector_choice_dialog.cpp" line="+33"/>
        <source>Datoteka ne navodi koordinatni sustav.</source>
        <translation>The file names no coordinate system.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sustav: %1 (%2)</source>
        <translation>System: %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>stupnjevi; mjeri se na elipsoidu WGS84</source>
        <translation>degrees; measured on the WGS84 ellipsoid</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>metri</source>
        <translation>metres</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>&amp;metri</source>
        <translation>&amp;metres</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;stupnjevi (dužina i širina, WGS84)</source>
        <translation>&amp;degrees (longitude and latitude, WGS84)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Odabir linije</source>
        <translation>Choosing the line</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 (%2 obj.)</source>
        <translation>%1 (%2 feat.)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>S&amp;loj:</source>
        <translation>&amp;Layer:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Koordinate su:</source>
        <translation>The coordinates are:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Objekt:</source>
        <translation>&amp;Feature:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&amp;Dio:</source>
        <translation>&amp;Part:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>U redu</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>%1. %2 — %3, %4 %5, %6 točaka, %7</source>
        <translation>%1. %2 — %3, %4 %5, %6 points, %7</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(bez imena)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>dio</source>
        <translation>part</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dijelova</source>
        <translation>parts</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Izostavljeno: </source>
        <translation>Left out: </translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1. %2 točaka, %3%4</source>
        <translation>%1. %2 points, %3%4</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>, zatvoren</source>
        <translation>, closed</translation>
    </message>
</context>
<context>
    <name>vector_file</name>
    <message>
        <location filename="../vectors/vector_file.cpp" line="+132"/>
        <source>objekt %1</source>
        <translation>feature %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>datoteka ima više od %1 točaka</source>
        <translation>the file has more than %1 points</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>koordinate koje nisu brojevi</source>
        <translation>coordinates that are no numbers</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>koordinate su prevelike za ijednu kartu</source>
        <translation>the coordinates are too large for any map</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>obris siječe sam sebe</source>
        <translation>the outline crosses itself</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>linija</source>
        <translation>line</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>poligon</source>
        <translation>polygon</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>više linija</source>
        <translation>multi-line</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>više poligona</source>
        <translation>multi-polygon</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>to nije vektorska datoteka koju program čita (GeoJSON, Shapefile, KML/KMZ, GPX ili GeoPackage), ili je oštećena</source>
        <translation>that is no vector file the program reads (GeoJSON, Shapefile, KML/KMZ, GPX or GeoPackage), or it is damaged</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>datoteka ima više od %1 slojeva</source>
        <translation>the file has more than %1 layers</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>datoteka ima više od %1 objekata</source>
        <translation>the file has more than %1 features</translation>
    </message>
    <message>
        <location line="+21"/>
        <source> naveden, ali koordinate nisu stupnjevi</source>
        <translation> named, but the coordinates are no degrees</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>u datoteci nema linija ni poligona</source>
        <translation>the file has no lines or polygons</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>arhiva se raspakirava u više od %1 ili je sažeta više nego stvarni podaci</source>
        <translation>the archive unpacks to more than %1 or is compressed more than real data is</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>nema dovoljno memorije za čitanje datoteke</source>
        <translation>there is not enough memory to read the file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>datoteka ne postoji ili se ne može čitati</source>
        <translation>the file does not exist or cannot be read</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>to nije obična datoteka</source>
        <translation>that is no regular file</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>datoteka je prevelika (%1, najviše %2)</source>
        <translation>the file is too large (%1, at most %2)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>datoteka je prevelika (%1, najviše %2 teksta)</source>
        <translation>the file is too large (%1, at most %2 of text)</translation>
    </message>
</context>
<context>
    <name>vector_line</name>
    <message>
        <location filename="../vectors/vector_line.cpp" line="+103"/>
        <source>%1, objekt %2</source>
        <translation>%1, feature %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>, dio %1</source>
        <translation>, part %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>bez sustava, uzeti stupnjevi WGS84</source>
        <translation>no system, taken as WGS84 degrees</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>bez sustava, uzeti metri</source>
        <translation>no system, taken as metres</translation>
    </message>
</context>
<context>
    <name>vector_opening</name>
    <message>
        <location filename="../forms/vector_opening.cpp" line="+35"/>
        <source>Čitanje vektorske datoteke…</source>
        <translation>Reading the vector file…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Odustani</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>, stupnjevi, elipsoid WGS84</source>
        <translation>, degrees, WGS84 ellipsoid</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>, metri</source>
        <translation>, metres</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Datoteku nije moguće otvoriti kao vektorsku liniju:
%1
%2</source>
        <translation>The file could not be opened as a vector line:
%1
%2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Odabrana linija nema dviju točaka:
%1</source>
        <translation>The line chosen does not have two points:
%1</translation>
    </message>
</context>
<context>
    <name>vector_reference_command</name>
    <message>
        <location filename="../app/vector_reference_command.cpp" line="+54"/>
        <source>„%1“ (%2 obj.)</source>
        <translation>“%1” (%2 feat.)</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>stupnjevi; mjereno na elipsoidu WGS84</source>
        <translation>degrees; measured on the WGS84 ellipsoid</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>metri (jedinica %1 m)</source>
        <translation>metres (unit %1 m)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>metri</source>
        <translation>metres</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>datoteka „%1“ ne može se izmjeriti: %2</source>
        <translation>the file “%1” cannot be measured: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>u datoteci nema sloja „%1“ s linijama; slojevi: %2</source>
        <translation>the file has no layer “%1” with lines; layers: %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>sloj „%1“ ima %2 objekata s linijom, nema objekta %3</source>
        <translation>the layer “%1” has %2 features with a line, no feature %3</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>odabrani objekt nema linije koja se može izmjeriti</source>
        <translation>the feature chosen has no line that can be measured</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>linija je prekratka za ravnala (duljina %1 m)</source>
        <translation>the line is too short for rulers (length %1 m)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Datoteka: %1 (%2)
</source>
        <translation>File: %1 (%2)
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sloj: %1; objekt %2%3 (%4, %5, %6 točaka)
</source>
        <translation>Layer: %1; feature %2%3 (%4, %5, %6 points)
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 dio</source>
        <translation>1 part</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 dijelova</source>
        <translation>%1 parts</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sustav: %1 (%2)</source>
        <translation>System: %1 (%2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nije zadan</source>
        <translation>none given</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>; bez upotrebljivog sustava uzeti su stupnjevi</source>
        <translation>; without a usable system, degrees were taken</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>; bez upotrebljivog sustava uzeti su metri</source>
        <translation>; without a usable system, metres were taken</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>
Duljina: %1 km
</source>
        <translation>
Length: %1 km
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Izostavljen %1
</source>
        <translation>Left out: %1
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>ravnalo (m)</source>
        <translation>ruler (m)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>duljina (km)</source>
        <translation>length (km)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>N + f (20 poč.)</source>
        <translation>N + f (20 st.)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>kutije</source>
        <translation>boxes</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>  ravnalo se ne može hodati (dulje od linije ili od 4000 km)
</source>
        <translation>  the ruler cannot be walked (longer than the line or than 4000 km)
</translation>
    </message>
    <message>
        <location line="+16"/>
        <source> ± %1 (95 %, %2 ravnala)</source>
        <translation> ± %1 (95 %, %2 rulers)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> (dva ravnala: interval nije procjenjiv)</source>
        <translation> (two rulers: the interval cannot be estimated)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>D se ne može procijeniti: manje od dva hodana ravnala
</source>
        <translation>D cannot be estimated: fewer than two rulers walked
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>D brojanjem kutija = %1
</source>
        <translation>D by box counting = %1
</translation>
    </message>
</context>
<context>
    <name>view_loader</name>
    <message>
        <location filename="../forms/view_loader.cpp" line="+28"/>
        <source>Učitavanje slike… %p %  (Esc prekida)</source>
        <translation>Loading the picture… %p %  (Esc stops)</translation>
    </message>
</context>
<context>
    <name>view_reader</name>
    <message>
        <location filename="../pictures/view_reader.cpp" line="+63"/>
        <source>Datoteku nije moguće učitati kao sliku:
%1
%2</source>
        <translation>The file could not be loaded as a picture:
%1
%2</translation>
    </message>
</context>
<context>
    <name>view_text</name>
    <message>
        <location filename="../core/record/view_text.cpp" line="+46"/>
        <source>prikaz 1 : 1</source>
        <translation>view 1 : 1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>smanjeno %1 ×</source>
        <translation>reduced %1 ×</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>povećano %1 ×</source>
        <translation>enlarged %1 ×</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>, cijela slika %1</source>
        <translation>, whole picture %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, x %1–%2, y %3–%4 od %5</source>
        <translation>, x %1–%2, y %3–%4 of %5</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>mjerilo </source>
        <translation>scale </translation>
    </message>
</context>
<context>
    <name>walk_picture</name>
    <message>
        <location filename="../forms/results/walk_picture.cpp" line="+95"/>
        <source>%1. prolaz: r = %2 px</source>
        <translation>pass %1: r = %2 px</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>, N = %1</source>
        <translation>, N = %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, N · r = %1</source>
        <translation>, N · r = %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>px slike</source>
        <translation>picture px</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>slika smanjena %1 puta</source>
        <translation>the picture reduced %1 times</translation>
    </message>
</context>
<context>
    <name>walk_status</name>
    <message>
        <location filename="../core/walk/walk_status.cpp" line="+20"/>
        <source>n-ta iteracija</source>
        <translation>n-th pass</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(n+1)-va iteracija, %1. prolaz</source>
        <translation>(n+1)-th pass, pass %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(n+1)-va iteracija</source>
        <translation>(n+1)-th pass</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kraj: N = </source>
        <translation>End: N = </translation>
    </message>
    <message>
        <location line="+25"/>
        <source>točka %1 je izvan slike</source>
        <translation>point %1 is outside the picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>točke %1 su izvan slike</source>
        <translation>points %1 are outside the picture</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Učitajte sliku i pokrenite n-tu iteraciju.</source>
        <translation>Load a picture and start the n-th pass.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>duljina linije %1 px</source>
        <translation>ruler %1 px</translation>
    </message>
    <message>
        <location line="+4"/>
        <source> (%1 px slike)</source>
        <translation> (%1 picture px)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>kliknite prvu točku</source>
        <translation>click the first point</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>točaka: %1</source>
        <translation>points: %1</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Udaljenost: kliknite točku od koje se mjeri.</source>
        <translation>Distance: click the point to measure from.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mjerilo: kliknite prvi kraj duljine koju znate (na primjer mjerne skale karte).</source>
        <translation>Scale: click the first end of a length you know (for example the map&apos;s scale bar).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Mjerilo: kliknite drugi kraj te duljine.</source>
        <translation>Scale: click the other end of that length.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Trag linije: kliknite uz rub lika ili kopna.</source>
        <translation>Trace line: click by the edge of the shape or land.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trag linije: kliknite početak nacrtane linije.</source>
        <translation>Trace line: click the start of the drawn line.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Trag linije: kliknite kraj nacrtane linije.</source>
        <translation>Trace line: click the end of the drawn line.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>sada %1 px</source>
        <translation>now %1 px</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Zadajte duljinu linije i S, pa pokrenite n-tu iteraciju.</source>
        <translation>Give the ruler length and S, then start the n-th pass.</translation>
    </message>
</context>
</TS>
