/*
 * Holds the built-in damage texts as a constant table, one row per language and one column per
 * kind of damage, and hands out a single row by its index. Columns correspond across rows: the
 * third is "Verstopfung" in row 0 and "Blockage" in row 1. DamageCatalog writes the row index into
 * the lang column and later selects by it, so moving a row would attach existing database entries
 * to the wrong language. An edited text reaches only tables filled afterwards, since existing ones
 * keep the rows they were given.
 */
#include "DamageCatalogTexts.h"

namespace {

using tTexts = const char *const[DAMAGE_CATALOG::BUILT_IN_PER_LANGUAGE];

// Index = language setting.
const tTexts TEXTS[] = {
    { // 0 Deutsch
      "Fremdkörper, lose", "Fremdkörper, festsitzend", "Verstopfung", "Wasseransammlung",
      "Undichtes Rohr oder undichte Muffe", "Riss in Längsrichtung", "Riss in Querrichtung", "Scherben",
      "Rohrbruch", "Zulauf nicht fachgerecht eingebunden", "Fehlerhaft verlegt", "Verschleiß, mechanisch",
      "Verschleiß, korrosiv", "Inkrustation", "Verformung" },
    { // 1 English
      "Foreign body, free", "Foreign body, fixed in place", "Blockage", "Pool of water",
      "Leaking pipe or collar connector", "Crack in longitudinal direction", "Crack in transverse direction",
      "Broken fragments", "Pipe break", "In- feed not installed correctly", "Laid incorrectly",
      "Wear, mechanical", "Wear, corrosive", "Encrustation", "Deformation" },
    { // 2 Francais
      "Corps étranger, libre", "Corps étranger, fixé", "Obstruction", "Stagnation d'eau",
      "Fuite au tuyau ou au manchon", "Fissure longitudinale", "Fissure transversale", "Fragments cassés",
      "Rupture de canalisation", "Branchement mal raccordé", "Pose incorrecte", "Usure mécanique",
      "Usure par corrosion", "Incrustation", "Déformation" },
    { // 3 Español
      "Cuerpo extraño, suelto", "Cuerpo extraño, fijo", "Obstrucción", "Acumulación de agua",
      "Fuga en tubería o manguito de unión", "Grieta longitudinal", "Grieta transversal", "Fragmentos rotos",
      "Rotura de tubería", "Acometida mal instalada", "Colocación incorrecta", "Desgaste mecánico",
      "Desgaste por corrosión", "Incrustación", "Deformación" },
    { // 4 Português
      "Corpo estranho, solto", "Corpo estranho, fixo", "Obstrução", "Acumulação de água",
      "Fuga no tubo ou na união", "Fissura longitudinal", "Fissura transversal", "Fragmentos partidos",
      "Rotura do tubo", "Ligação mal instalada", "Assentamento incorreto", "Desgaste mecânico",
      "Desgaste por corrosão", "Incrustação", "Deformação" },
    { // 5 Italiano
      "Corpo estraneo, libero", "Corpo estraneo, fisso", "Ostruzione", "Ristagno d'acqua",
      "Perdita dal tubo o dal manicotto", "Fessura longitudinale", "Fessura trasversale", "Frammenti rotti",
      "Rottura del tubo", "Allacciamento non eseguito correttamente", "Posa non corretta", "Usura meccanica",
      "Usura da corrosione", "Incrostazione", "Deformazione" },
    { // 6 Nederlands
      "Vreemd voorwerp, los", "Vreemd voorwerp, vastzittend", "Verstopping", "Waterophoping",
      "Lekkende buis of mof", "Scheur in lengterichting", "Scheur in dwarsrichting", "Gebroken scherven",
      "Buisbreuk", "Inlaat niet correct aangesloten", "Onjuist gelegd", "Slijtage, mechanisch",
      "Slijtage, corrosief", "Aankorsting", "Vervorming" },
    { // 7 Dansk
      "Fremmedlegeme, løst", "Fremmedlegeme, fastsiddende", "Tilstopning", "Vandansamling",
      "Utæt rør eller muffe", "Revne i længderetningen", "Revne i tværretningen", "Brudstykker", "Rørbrud",
      "Tilløb ikke korrekt monteret", "Forkert lagt", "Slid, mekanisk", "Slid, korrosivt", "Aflejringer",
      "Deformation" },
    { // 8 Svenska
      "Främmande föremål, löst", "Främmande föremål, fastsittande", "Stopp", "Vattensamling",
      "Läckande rör eller muff", "Spricka i längsled", "Spricka i tvärled", "Brutna fragment", "Rörbrott",
      "Anslutning felaktigt utförd", "Felaktigt lagd", "Slitage, mekaniskt", "Slitage, korrosivt",
      "Inkrustation", "Deformation" },
    { // 9 Suomi
      "Vierasesine, irrallinen", "Vierasesine, kiinnittynyt", "Tukos", "Vesilammikko",
      "Vuotava putki tai muhvi", "Pituussuuntainen halkeama", "Poikittainen halkeama",
      "Rikkoutuneet kappaleet", "Putken murtuma", "Liitos asennettu virheellisesti",
      "Asennettu virheellisesti", "Kuluminen, mekaaninen", "Kuluminen, korroosio", "Saostuma",
      "Muodonmuutos" },
    { // 10 Polski
      "Ciało obce, luźne", "Ciało obce, unieruchomione", "Zator", "Zastoisko wody",
      "Nieszczelna rura lub złącze kielichowe", "Pęknięcie podłużne", "Pęknięcie poprzeczne", "Odłamki",
      "Złamanie rury", "Nieprawidłowo wykonane przyłącze", "Nieprawidłowo ułożona", "Zużycie mechaniczne",
      "Zużycie korozyjne", "Inkrustacja", "Deformacja" },
    { // 11 Magyar
      "Idegen test, szabad", "Idegen test, rögzült", "Dugulás", "Vízpangás",
      "Szivárgó cső vagy tokos kötés", "Hosszirányú repedés", "Keresztirányú repedés", "Törött darabok",
      "Csőtörés", "Helytelenül bekötött csatlakozás", "Helytelenül fektetve", "Kopás, mechanikai",
      "Kopás, korróziós", "Lerakódás", "Deformáció" },
    { // 12 日本語
      "異物（固定されていない）", "異物（固着）", "閉塞", "滞水", "管または継手からの漏水",
      "縦方向のひび割れ", "横方向のひび割れ", "破片", "管の破損", "取付管の接続不良", "敷設不良",
      "摩耗（機械的）", "摩耗（腐食）", "付着物", "変形" },
    { // 13 български
      "Чуждо тяло, свободно", "Чуждо тяло, закрепено", "Запушване", "Застояла вода",
      "Течаща тръба или муфа", "Надлъжна пукнатина", "Напречна пукнатина", "Счупени парчета",
      "Счупена тръба", "Неправилно изпълнено присъединяване", "Неправилно положена",
      "Износване, механично", "Износване, корозионно", "Отлагания", "Деформация" },
    { // 14 čeština
      "Cizí těleso, volné", "Cizí těleso, pevně uchycené", "Ucpání", "Stojící voda",
      "Netěsná trubka nebo hrdlový spoj", "Podélná trhlina", "Příčná trhlina", "Úlomky", "Lom potrubí",
      "Přípojka nesprávně napojena", "Nesprávně uloženo", "Opotřebení, mechanické", "Opotřebení, korozní",
      "Inkrustace", "Deformace" },
    { // 15 Ελληνικά
      "Ξένο σώμα, ελεύθερο", "Ξένο σώμα, σταθερό", "Έμφραξη", "Λίμναση νερού",
      "Διαρροή σωλήνα ή συνδέσμου", "Διαμήκης ρωγμή", "Εγκάρσια ρωγμή", "Σπασμένα θραύσματα",
      "Θραύση σωλήνα", "Λανθασμένη σύνδεση παροχής", "Λανθασμένη τοποθέτηση", "Φθορά, μηχανική",
      "Φθορά, διάβρωση", "Επικαθίσεις", "Παραμόρφωση" },
    { // 16 eesti keel
      "Võõrkeha, lahtine", "Võõrkeha, kinnitunud", "Ummistus", "Veeloik", "Lekkiv toru või muhv",
      "Pikipragu", "Põikpragu", "Purunenud tükid", "Toru purunemine", "Liitumine valesti paigaldatud",
      "Valesti paigaldatud", "Kulumine, mehaaniline", "Kulumine, korrosioon", "Sadestised",
      "Deformatsioon" },
    { // 17 Gaeilge
      "Rud coimhthíoch, scaoilte", "Rud coimhthíoch, greamaithe", "Blocáil", "Linn uisce",
      "Píopa nó cónascaire coiléir ag sceitheadh", "Scoilt fhadaingeach", "Scoilt trasnach",
      "Blúirí briste", "Briseadh píopa", "Fotha isteach nár suiteáladh i gceart", "Leagtha go mícheart",
      "Caitheamh, meicniúil", "Caitheamh, creimneach", "Screamhú", "Dífhoirmiú" },
    { // 18 Hrvatski
      "Strano tijelo, slobodno", "Strano tijelo, učvršćeno", "Začepljenje", "Zadržana voda",
      "Propuštanje cijevi ili spojnice", "Uzdužna pukotina", "Poprečna pukotina", "Slomljeni dijelovi",
      "Lom cijevi", "Priključak nije pravilno izveden", "Nepravilno položeno", "Trošenje, mehaničko",
      "Trošenje, korozivno", "Inkrustacija", "Deformacija" },
    { // 19 lietuvių
      "Pašalinis daiktas, laisvas", "Pašalinis daiktas, įstrigęs", "Užsikimšimas", "Vandens sankaupa",
      "Nesandarus vamzdis arba mova", "Išilginis įtrūkis", "Skersinis įtrūkis", "Skeveldros",
      "Vamzdžio lūžis", "Neteisingai įrengtas prijungimas", "Neteisingai paklota",
      "Nusidėvėjimas, mechaninis", "Nusidėvėjimas, korozinis", "Apnašos", "Deformacija" },
    { // 20 Malti
      "Oġġett barrani, maħlul", "Oġġett barrani, imwaħħal", "Imblukkar", "Ġabra ta' ilma",
      "Pajp jew konnettur tal-kullar li jnixxi", "Xaqq fid-direzzjoni lonġitudinali",
      "Xaqq fid-direzzjoni trasversali", "Biċċiet miksura", "Ksur tal-pajp",
      "Konnessjoni tad-dħul mhux installata sew", "Imqiegħed ħażin", "Tiħlik, mekkaniku",
      "Tiħlik, korrożiv", "Inkrostazzjoni", "Deformazzjoni" },
    { // 21 Română
      "Corp străin, liber", "Corp străin, fixat", "Înfundare", "Acumulare de apă",
      "Țeavă sau mufă neetanșă", "Fisură longitudinală", "Fisură transversală", "Fragmente rupte",
      "Țeavă ruptă", "Racord montat incorect", "Pozare incorectă", "Uzură mecanică",
      "Uzură prin coroziune", "Incrustație", "Deformare" },
    { // 22 slovenský
      "Cudzie teleso, voľné", "Cudzie teleso, pevne uchytené", "Upchatie", "Stojaca voda",
      "Netesná rúra alebo hrdlový spoj", "Pozdĺžna trhlina", "Priečna trhlina", "Úlomky", "Zlomenie rúry",
      "Prípojka nesprávne napojená", "Nesprávne uložené", "Opotrebenie, mechanické",
      "Opotrebenie, korózne", "Inkrustácia", "Deformácia" },
    { // 23 Slovenščina
      "Tujek, prost", "Tujek, pritrjen", "Zamašitev", "Zastajanje vode", "Puščanje cevi ali spojke",
      "Vzdolžna razpoka", "Prečna razpoka", "Odlomljeni kosi", "Zlom cevi",
      "Priključek ni pravilno izveden", "Nepravilno položeno", "Obraba, mehanska", "Obraba, korozijska",
      "Inkrustacija", "Deformacija" },
    { // 24 Türkçe
      "Yabancı cisim, serbest", "Yabancı cisim, sabitlenmiş", "Tıkanma", "Su birikintisi",
      "Sızdıran boru veya manşon bağlantısı", "Boyuna çatlak", "Enine çatlak", "Kırık parçalar",
      "Boru kırılması", "Bağlantı hatalı yapılmış", "Hatalı döşenmiş", "Aşınma, mekanik",
      "Aşınma, korozif", "Kabuklanma", "Deformasyon" },
    { // 25 українська
      "Сторонній предмет, вільний", "Сторонній предмет, закріплений", "Засмічення", "Скупчення води",
      "Протікання труби або муфти", "Поздовжня тріщина", "Поперечна тріщина", "Уламки", "Розлам труби",
      "Неправильно виконане приєднання", "Неправильно прокладено", "Знос, механічний",
      "Знос, корозійний", "Відкладення", "Деформація" },
};

// The row count comes from the table itself. With 8-byte pointers a row of 15 takes 120 bytes and
// the table 3120, which gives 26. The cast to int lets a signed index be compared without a mix of
// signed and unsigned. Only rows are counted, not the texts within one: a row with 14 texts still
// compiles and ends in a null pointer, while one with 16 does not compile. A comma left out
// between two texts joins them into one and shortens the row in the same way.
constexpr int LANGUAGES = int(sizeof(TEXTS) / sizeof(TEXTS[0]));
// Stops the build when a row is added or removed without this number being changed too.
// INSERT_ORDER in the header has to follow by hand, because nothing here compares the two: a row
// whose index is not listed there would never enter a new table, and a listed index without a row
// would make builtInTexts() return null to insertBuiltIns(), which reads through the pointer
// untested. The check sees the count alone, so two rows that changed places would pass it.
static_assert(LANGUAGES == 26, "one list per language");

}

// Gives other sources their way into the table, which has internal linkage and cannot be named
// outside this one. The result points at the first of 15 text pointers: builtInTexts(1)[2] is
// "Blockage" and builtInTexts(1)[14] is "Deformation". No null entry marks the end, so a caller
// must stop at BUILT_IN_PER_LANGUAGE, as insertBuiltIns() does. The bytes are UTF-8 and need
// QString::fromUtf8(); a Latin-1 conversion would garble every text with letters beyond ASCII.
const char *const *DAMAGE_CATALOG::builtInTexts(int language)
{
    // Both ends need a test because the index is signed. The default lang of a tDamage, -1, fails
    // the first half, and 26, the first index past the last row, fails the second; 0 and 25 pass.
    // Without the test such an index would read outside the table. A caller whose index is not
    // fixed in advance has to compare the result with null before it takes a text from it.
    if (language < 0 || language >= LANGUAGES)
        return nullptr;
    // The row converts to a pointer to its first element, so nothing is copied and the length of
    // 15 is no longer part of the type. Table and string literals have static storage: the pointer
    // stays valid for the whole run, may be kept, and must not be freed. As both are constant
    // after start-up, threads can read them at the same time without a lock.
    return TEXTS[language];
}
