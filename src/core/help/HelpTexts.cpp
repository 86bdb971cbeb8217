/*
 * Builds the program's help in Italian: each topic is a title and a list of paragraphs, made anew
 * at every call, with no state kept between calls. Most topics stand alone; overview() is put
 * together from an introduction, the paragraphs of albumCreation() and albumManagement(), the
 * initial password and a closing part. The texts name buttons, shortcuts, limits and figures that
 * other code decides, and nothing here is computed from that code, so a change of behaviour has to
 * be carried over by hand. Several facts are told in more than one topic and must be kept in
 * agreement.
 */
#include "core/help/HelpTexts.h"

namespace confettia::HelpTexts {

// overview() takes the password from here for its paragraph on the first access, so the help
// follows a change made in this function. Keep it in upper case, the form the store holds;
// overview() lowers it for display by itself.
QString initialPassword()
{
    // The store keeps the password in upper case; typing is compared without regard to case.
    return QStringLiteral("CONFETTIA");
}

// These paragraphs are read in two places: under this title, and in the middle of overview(),
// where the title is dropped. Each therefore has to make sense without the title, and the first
// one has to follow on from the introduction there. The advice on backup copies and on running
// from a USB stick is given again in the closing part of overview(), so a change to it belongs in
// both.
HelpTopic albumCreation()
{
    // The braces fill the topic in the order of its members, title first and then paragraphs.
    // Inside one QStringLiteral the adjacent pieces are joined as they stand, so each piece that
    // goes on needs its space before the closing quote: "al centro della " and "finestra" would
    // otherwise run together. A label can be split by such a break, as Apri album esistente is
    // here, so a search of the source for the whole label can miss a place that uses it.
    return {
        QStringLiteral("App Creazione album."),
        {
            QStringLiteral("Per creare un nuovo album digita il suo nome completo nella casella al centro della "
                           "finestra e conferma con il pulsante Applica e chiudi, in fondo alla finestra."),
            QStringLiteral("Ogni album è un unico file con estensione ALB, salvato nella cartella del programma. "
                           "Un album può contenere un numero illimitato di schede: ogni scheda custodisce una foto "
                           "insieme ai suoi commenti e alle sue informazioni."),
            QStringLiteral("Scegli un nome significativo, che ti permetta di riconoscere l'album a colpo d'occhio: "
                           "per esempio i nomi degli sposi e il luogo del ricevimento, come "
                           "\"Anna e Marco - Villa dei Cedri\"."),
            QStringLiteral("Dopo aver premuto Applica e chiudi tornerai alla finestra iniziale: premi Apri album "
                           "esistente, seleziona il nuovo album nell'elenco e premi Apri archivio per cominciare "
                           "a inserire le schede."),
            QStringLiteral("Nella finestra di apertura degli album, l'icona del cestino elimina definitivamente "
                           "l'album selezionato: un album eliminato non può più essere recuperato."),
            QStringLiteral("Per fare una copia di sicurezza di tutti gli album è sufficiente copiare l'intera "
                           "cartella del programma su un qualsiasi supporto di memoria: un altro disco, una "
                           "chiavetta USB o un disco di rete."),
            QStringLiteral("Allo stesso modo puoi usare il programma da una chiavetta USB: copia la cartella del "
                           "programma sulla chiavetta e avvia il programma dalla cartella copiata, su qualsiasi "
                           "computer."),
        },
    };
}

// Used twice like albumCreation(): under its own title and, without it, inside overview(), where
// it comes right after the creation of an album. The order is that of the work itself: reaching
// the window, the fields of a card, its photo, adding and moving between cards, attachments,
// search, slide show, selection, and last printing and export. A paragraph added here also
// lengthens overview().
HelpTopic albumManagement()
{
    // The figures written out in words are easy to miss when behaviour changes: up to three
    // attachments for a card, and six seconds for each photo of the slide show. The shortcuts hold
    // for the work window; Ctrl+D duplicates a card here but tries another layout in albumBook(),
    // so the two must not be made alike. The button names Apri album esistente and Apri archivio
    // appear in albumCreation() as well and have to match.
    return {
        QStringLiteral("App Gestione album."),
        {
            QStringLiteral("L'applicazione Gestione album serve a compilare, consultare e aggiornare le schede "
                           "delle foto di un album. Per raggiungerla, nella finestra iniziale premi Apri album "
                           "esistente, scegli l'album nell'elenco e conferma con Apri archivio."),
            QStringLiteral("Ogni foto può essere descritta da numerose informazioni: il codice identificativo "
                           "assegnato dal fotografo, il titolo, una descrizione, i soggetti rappresentati, la "
                           "location, il fotografo, la data dello scatto, la fotocamera utilizzata, gli interventi "
                           "di fotoritocco, le pubblicazioni in cui la foto è apparsa e il tuo giudizio personale."),
            QStringLiteral("Il campo delle note, contrassegnato dal piccolo blocco note, accoglie qualsiasi "
                           "annotazione. Cercando una o più parole nelle note, la ricerca elenca tutte le schede "
                           "che le contengono."),
            QStringLiteral("Con il pulsante Carica foto (Ctrl+O) importi una foto in formato JPEG o Bitmap: "
                           "l'immagine viene adattata automaticamente alla cornice di anteprima, mantenendo le "
                           "proporzioni. Il pulsante con la lente mostra la foto a schermo intero; gli altri due "
                           "pulsanti accanto alla foto la salvano in un file oppure la eliminano dalla scheda."),
            QStringLiteral("Per inserire una nuova scheda premi Nuovo (Ctrl+N), compila i campi, carica la foto e "
                           "premi Salva (Ctrl+S). Per creare una scheda partendo da una già archiviata, "
                           "visualizzala, premi Duplica (Ctrl+D), modifica i dati, carica la nuova foto e premi "
                           "Salva. Ti sposti tra le schede con i pulsanti di navigazione oppure con i tasti "
                           "Ctrl+Home, PagSu, PagGiù e Ctrl+Fine: prima, precedente, successiva e ultima scheda."),
            QStringLiteral("A ogni scheda puoi allegare fino a tre file di qualsiasi tipo, per esempio documenti, "
                           "preventivi o altre immagini, con il pulsante a forma di graffetta. Dalla stessa "
                           "finestra apri ciascun allegato con un clic."),
            QStringLiteral("La ricerca (Ctrl+F) trova le schede dell'album usando più filtri contemporaneamente, "
                           "uno per ciascun campo. Nell'elenco dei risultati un doppio clic su una riga richiama "
                           "la scheda corrispondente nella finestra di gestione."),
            QStringLiteral("Lo slide show (F5) mostra a schermo intero tutte le foto dell'album, una dopo l'altra, "
                           "ogni sei secondi; dopo l'ultima foto ricomincia dalla prima. Un clic in qualsiasi "
                           "punto dello schermo termina la presentazione."),
            QStringLiteral("La casella Seleziona foto contrassegna le foto che hai scelto, per esempio quelle "
                           "destinate all'album stampato. Il pulsante con il segno di spunta mostra l'elenco delle "
                           "foto selezionate, dal quale puoi richiamare qualsiasi scheda."),
            QStringLiteral("Infine puoi visualizzare l'anteprima di stampa della scheda, stamparla (Ctrl+P) ed "
                           "esportare il testo di tutte le schede dell'album in un file di Microsoft Excel, che "
                           "può essere aperto da qualsiasi programma in grado di leggere i file XLS. Il tasto F1 "
                           "apre questa guida in ogni momento."),
        },
    };
}

// A topic of its own that overview() does not include. The last paragraph of albumManagement()
// also describes the export, with the same XLS format and the same remark on programs that can
// read it, so a change of format touches both texts.
HelpTopic albumExport()
{
    // The second and third paragraphs are consecutive steps: the click creates the file, a yes
    // opens it, and only then does the text speak of saving it under a chosen name. Their order
    // carries the meaning, as the third begins from the point the second has reached.
    return {
        QStringLiteral("Esportazione album in Microsoft Excel."),
        {
            QStringLiteral("Il pulsante Esporta scrive i dati di testo delle schede dell'album in un foglio di lavoro "
                           "di Microsoft Excel, che può essere aperto da qualsiasi programma in grado di gestire i "
                           "file XLS, per esempio Open Office, Libre Office o Microsoft Office."),
            QStringLiteral("Nella finestra con la griglia delle schede fai clic sull'icona di Excel: il programma crea "
                           "subito un file XLS con tutte le schede dell'album. Rispondendo sì alla domanda che segue, "
                           "il file si apre immediatamente."),
            QStringLiteral("A questo punto non resta che salvare il file sul disco con il nome che preferisci."),
        },
    };
}

// The full account of the contact sheet; additionalFeatures() tells it again in short, with the
// list of names and the printing. What both say has to agree: the space bar or a click on the
// circle changes the selection, the choice is saved at once, Enter or a double click opens the
// card, and thirty photos go on a printed page.
HelpTopic contactSheet()
{
    // The topic starts with its title and no paragraphs, and the list is filled by the statement
    // that follows. The longer topics are built this way, while the first three return everything
    // from one braced list; the result has the same form.
    HelpTopic topic{QStringLiteral("Provini album."), {}};
    // Each << appends one paragraph and gives the list back for the next, so the paragraphs appear
    // in the order written and the semicolon comes only after the last. A new << begins a new
    // paragraph, whereas a new quoted line inside the same QStringLiteral continues the current
    // one. The text keeps two frame colours apart, one for selected photos and one for highlighted
    // ones, because a photo can be either, both or neither.
    topic.paragraphs
        << QStringLiteral("La finestra Provini mostra tutte le foto dell'album come miniature, nell'ordine delle "
                          "schede, per scegliere con gli sposi le foto dell'album stampato. Sotto ogni miniatura "
                          "compaiono il codice identificativo e il titolo della foto; le foto selezionate hanno "
                          "una cornice del colore di Seleziona foto e un segno di spunta.")
        << QStringLiteral("Per selezionare una foto o togliere la selezione premi la barra spaziatrice oppure fai "
                          "clic sul cerchio nell'angolo della miniatura. Tenendo premuti Ctrl o Maiusc puoi "
                          "evidenziare più foto e cambiarle tutte insieme con la barra spaziatrice; le foto "
                          "evidenziate, selezionate o no, hanno una cornice del colore di evidenziazione del "
                          "sistema. Ogni scelta è salvata subito nell'album.")
        << QStringLiteral("Con le frecce, Pag su, Pag giù, Home e Fine ti sposti tra le foto; Invio o un doppio "
                          "clic chiudono i provini e mostrano la scheda della foto nella schermata di lavoro. Ctrl "
                          "con + e - o con la rotella del mouse ingrandisce o riduce le miniature.")
        << QStringLiteral("Mostra sceglie se vedere tutte le foto, solo le selezionate o solo quelle non "
                          "selezionate. Segna da elenco seleziona in un solo passo le foto di un elenco di nomi di "
                          "file, per esempio quello inviato dagli sposi; Stampa provini stampa le foto mostrate, "
                          "trenta per pagina.");
    return topic;
}

// The longest topic, in the order a book is worked on: opening the window, the rules of the
// layout, the title page, following the album's selection, moving and framing photos, the page
// format, then the checks and the export. Impagina di nuovo comes up in several paragraphs, as
// redoing the whole book by the rules, as no longer keeping alone a photo that was released, and
// as starting over after a confirmation. Those statements describe one command, so a change to it
// means going through all of them.
HelpTopic albumBook()
{
    // The layout rules are given with exact limits, and the wording decides the borderline cases.
    // A scene begins after more than 20 minutes: by the text, photos taken at 15:00 and 15:20 stay
    // together, while 15:00 and 15:21 are parted, as are two photos of different days. A key photo
    // needs a scene of at least 6 photos, so one of 5 has none. Changing "più di" or "almeno"
    // changes the rule the reader is told.
    HelpTopic topic{QStringLiteral("Impaginazione album."), {}};
    // The limit of 200 ppi is written in three paragraphs: on framing closer, on the yellow signal
    // and on the checks before export. The 300 ppi of the exported Jpeg files is a separate
    // figure. By the formula in the text, 1200 pixels over 6 inches are exactly 200 and carry no
    // signal, while 1100 over 6 inches are about 183 and do. Framing up to twice as close halves
    // the figure, so a photo at 360 ppi falls to 180. The sign in "2%" is plain text, as no arg()
    // is applied to that paragraph.
    topic.paragraphs
        << QStringLiteral("La finestra Impaginazione dispone le foto selezionate dell'album in un libro di doppie "
                          "pagine, pronto per il laboratorio di stampa. Si apre dalla schermata di lavoro con il "
                          "pulsante Impaginazione (Ctrl+L) o dai provini con Impagina. Le foto restano nell'ordine "
                          "dell'album e, sulle pagine che condividono, intere e con le loro proporzioni (solo le foto a "
                          "doppia pagina o a pagina intera sono ritagliate); le foto selezionate che non hanno "
                          "un'immagine sono elencate e lasciate fuori.")
        << QStringLiteral("Il libro è impaginato come lo farebbe un grafico. Le foto sono divise in scene secondo "
                          "l'ora di scatto: una scena nuova comincia quando tra due foto passano più di 20 minuti o "
                          "cambia il giorno (una foto senza ora resta nella scena di quella vicina), e nessuna pagina "
                          "mescola due scene. La prima foto di ogni scena di almeno 6 foto, la foto chiave, ha una "
                          "pagina tutta per sé. Le altre pagine tengono quasi lo stesso numero di foto, al massimo una "
                          "in più o in meno della media, dall'inizio alla fine del libro. Le due pagine di una doppia "
                          "pagina sono composte insieme, per esempio una foto grande di fronte a un gruppo, due doppie "
                          "pagine di seguito non sono mai uguali e le foto coprono più di metà dello spazio utile, senza "
                          "larghe fasce bianche.")
        << QStringLiteral("Con Pagina del titolo (attiva in un libro nuovo) la pagina 1 porta al centro il Titolo, "
                          "cioè il nome dell'album, e sotto il Sottotitolo, il giorno della prima foto (per esempio "
                          "18 giugno 2022), in un carattere con grazie che il programma porta con sé; si cambiano nel "
                          "pannello del formato, e la pagina del titolo non prende foto. Prima e ultima pagina dice "
                          "come il laboratorio rilega il libro: Singole (libro) mette la pagina 1 da sola a destra e "
                          "l'ultima da sola a sinistra, in file per metà vuoti; In doppia pagina (album a fogli) fa di "
                          "ogni file una doppia pagina intera, dalle pagine 1–2, e una foto a doppia pagina può stare "
                          "su ognuna. Se una pagina non convince, Altra disposizione ne prova un'altra sistemazione; "
                          "Impagina di nuovo rifà tutto il libro con queste regole.")
        << QStringLiteral("Il libro segue le foto selezionate. Se all'apertura le selezioni dell'album non sono più "
                          "quelle del libro (per esempio dopo Segna da elenco con il nuovo elenco degli sposi), la "
                          "finestra elenca le foto da aggiungere e quelle da togliere e chiede se aggiornare il libro: "
                          "cambiano solo le pagine di quelle foto. Se rispondi No, la riga in basso ricorda quante foto "
                          "mancano o sono di troppo finché il libro non le segue. Le foto tolte a mano restano fuori, "
                          "quelle aggiunte a mano restano dentro.")
        << QStringLiteral("Al centro c'è la doppia pagina corrente, sotto la striscia di tutte le doppie pagine; Pag "
                          "su e Pag giù passano alla precedente o alla successiva. La finestra si riapre sulla doppia "
                          "pagina mostrata quando è stata chiusa. Mostra guide disegna le linee di "
                          "rifilo, di abbondanza, della piega e dell'area sicura, che non vengono stampate.")
        << QStringLiteral("Scegli una foto con un clic, oppure con Tab e le frecce. Pagina precedente e Pagina "
                          "successiva (Ctrl+freccia sinistra e Ctrl+freccia destra) la spostano sulla pagina vicina; "
                          "Doppia pagina le fa occupare da sola tutta la doppia pagina, e le altre foto di quelle due "
                          "pagine vanno sulle pagine vicine che hanno posto; Togli dal libro (Canc) la toglie dal "
                          "libro, ma la scheda resta selezionata. Trascinando una foto su un'altra, anche su una doppia "
                          "pagina della striscia, le due foto si scambiano di posto; trascinandola su una pagina della "
                          "striscia, fuori dalle sue foto, la foto passa su quella pagina. Ogni modifica cambia solo le "
                          "pagine su cui agisce, e la riga in basso dice quali.")
        << QStringLiteral("Foto da sola (Ctrl+1) lascia la foto scelta da sola sulla sua pagina, intera; Pagina "
                          "intera (Ctrl+2) le fa riempire tutta la pagina fino all'abbondanza, ritagliata, senza "
                          "passare la piega. Le altre foto della pagina vanno sulle pagine vicine che hanno posto, fino "
                          "alla doppia pagina precedente e alla successiva; premendo di nuovo il pulsante la foto torna "
                          "a dividere la pagina, e Impagina di nuovo non la mette più da sola. Di una foto a doppia "
                          "pagina o a pagina intera si vede il centro, o la parte alta se è verticale, dove di solito "
                          "ci sono i volti: con Alt e le frecce, o trascinandola con Alt premuto, la foto si sposta "
                          "nella cornice a passi del 2%. Sopra la foto a doppia pagina scelta si vede la linea della "
                          "piega, così si vede se un volto ci cade sopra. Con Alt e + (o la rotellina con Alt premuto) "
                          "la foto si inquadra più da vicino, fino al doppio, e allora si sposta anche di lato, per "
                          "togliere un volto dalla piega; con Alt e - si torna indietro. Più da vicino la foto si "
                          "stampa con meno ppi: il segnale giallo avverte quando scende sotto i 200.")
        << QStringLiteral("Altra disposizione (Ctrl+D) prova un'altra sistemazione delle foto della pagina. Aggiungi "
                          "foto... mostra i provini delle foto dell'album che non sono nel libro, con il codice sotto "
                          "ciascuna: scegline una o più (Ctrl+clic, Maiusc+clic, Ctrl+A) e premi Aggiungi; Impagina di nuovo ricomincia da "
                          "capo, dopo aver chiesto conferma. Ogni modifica si annulla con Ctrl+Z e si ripete con "
                          "Ctrl+Y, ed è salvata subito nella cartella Impaginazioni del programma.")
        << QStringLiteral("A destra si sceglie il formato: la misura della pagina, il numero di pagine, quante foto "
                          "al massimo per pagina, l'abbondanza, il margine, lo spazio tra le foto, il colore del "
                          "fondo, la prima e l'ultima pagina e la pagina del titolo. Cambiando il formato il libro viene impaginato di nuovo, tenendo le foto a doppia "
                          "pagina, quelle aggiunte e fuori quelle tolte; se era stato modificato a mano, prima viene "
                          "chiesto, dicendo quali pagine cambiano.")
        << QStringLiteral("Una foto che in stampa avrebbe meno di 200 ppi (i suoi pixel divisi per i pollici che "
                          "occupa sulla pagina) porta un segnale giallo con la sua risoluzione, sulla doppia pagina e "
                          "nella striscia; scelta una foto, la riga in basso dice a quanti ppi verrà stampata.")
        << QStringLiteral("Prima che il libro esca dal programma, Esporta per il laboratorio e Anteprima PDF lo "
                          "controllano tutto: rileggono le foto cambiate nell'archivio dopo l'impaginazione e "
                          "reimpaginano le loro pagine, e se trovano qualcosa lo elencano in un solo riquadro: le foto "
                          "cambiate, quelle sotto i 200 ppi con la pagina, le foto selezionate che il libro non segue, "
                          "le pagine senza foto. Si esporta solo rispondendo Sì a \"Esportare comunque?\".")
        << QStringLiteral("Esporta per il laboratorio scrive in una cartella un file Jpeg a 300 ppi per ogni doppia "
                          "pagina, abbondanza compresa. Se nella cartella c'è già un'esportazione di questo album, "
                          "dice quanti file ci sono e quanti verranno tolti, e chiede prima di sostituirli: alla fine "
                          "la cartella contiene solo le doppie pagine del libro attuale. Se l'esportazione viene "
                          "annullata o si interrompe, la cartella resta com'era. Anteprima PDF salva un unico PDF del "
                          "libro da mandare agli sposi: si apre sulla pagina del titolo, sotto ogni doppia pagina dice "
                          "quali pagine sono, e nelle proprietà del documento porta il titolo dell'album, il numero "
                          "delle pagine e il formato.");
    return topic;
}

// Describes to the photographer what writeGallery and the gallery's page do. The promise that a
// cancelled gallery leaves the folder as it was rests on writeGallery returning before its commit,
// and the number of photos and the size told at the end are figures that GalleryOutcome carries.
// Whoever changes those steps should read this topic again.
HelpTopic gallery()
{
    // Some values are typed out here and do not follow the code by themselves: the 2048 pixels are
    // GalleryLargeSide, the folder Gallerie is the one defaultGalleryFolder uses, and 0 for no
    // limit is the meaning of toChoose in GallerySettings. The 2048 is an upper limit, since
    // pictures are never enlarged: a photo 1600 pixels long stays at 1600.
    HelpTopic topic{QStringLiteral("Galleria per gli sposi."), {}};
    // The third paragraph makes a promise about privacy: of the camera's data only the shooting
    // date stays in the pictures. It holds because the pictures are encoded anew from bare pixels
    // and withShootingTime adds that one field. Carrying any other metadata over into the gallery
    // would make this text untrue. The last paragraph depends on Segna da elenco, which takes back
    // the couple's list and offers to add their notes to the cards.
    topic.paragraphs
        << QStringLiteral("Galleria per gli sposi..., nella barra dei provini, scrive in una cartella una pagina web con "
                          "le foto dell'album, in cui gli sposi scelgono le foto da un telefono o da un computer, senza "
                          "server e senza abbonamenti: la cartella si apre così com'è da una chiavetta o da una cartella "
                          "condivisa, oppure si mette su un qualsiasi spazio web. La pagina non carica nulla da internet.")
        << QStringLiteral("Titolo e Messaggio per gli sposi compaiono in cima alla pagina. Foto da scegliere è il numero "
                          "di foto che l'album prevede (0 per nessun limite): la pagina mostra quante ne sono state "
                          "scelte e avvisa, senza impedirlo, se sono di più. Con l'Email del fotografo la pagina offre "
                          "Scrivi al fotografo. Foto sceglie se mostrare tutte le foto dell'album o solo quelle che i "
                          "provini mostrano; la cartella proposta è Gallerie con il nome dell'album, nella cartella del "
                          "programma.")
        << QStringLiteral("Crea galleria scrive per ogni foto un'immagine grande, di 2048 pixel sul lato lungo, e una "
                          "piccola per la griglia, diritte e senza i dati della fotocamera: di ogni foto resta solo la "
                          "data di scatto, mai la posizione GPS o il numero di serie. Se la cartella contiene già una "
                          "galleria, prima chiede se sostituirla; annullando, la cartella resta com'era. Alla fine dice "
                          "quante foto ha scritto e quanto occupa la cartella, e può aprire la pagina nel browser. Se "
                          "la galleria già scritta nella cartella non segue più l'album (schede aggiunte, rinominate o "
                          "cancellate dopo averla scritta), la finestra lo dice: Crea galleria la scrive di nuovo.")
        << QStringLiteral("Nella pagina gli sposi scelgono una foto con il cuore, la aprono a tutto schermo (frecce, "
                          "tasti freccia, scorrendo col dito) e possono lasciare una nota. La scelta resta nel browser e "
                          "nell'indirizzo della pagina. Invia la scelta dà l'elenco da copiare, da scaricare come file o "
                          "da mandare per email: incollato o caricato in Segna da elenco, segna proprio le foto scelte e "
                          "propone di aggiungere le note degli sposi al campo Note delle schede.");
    return topic;
}

// Gathers shorter accounts of features that go beyond a single card: import from a folder, data
// read from the photo, copying the selected photos, the contact sheet, marking from a list and
// printing. The last three are covered at more length in contactSheet(), and both versions need
// the same edit when those features change.
HelpTopic additionalFeatures()
{
    HelpTopic topic{QStringLiteral("Funzioni aggiuntive"), {}};
    // The paragraph on Provini speaks of a picture shown above it ("come nell'immagine qui
    // sopra"), so whatever displays this topic has to place that picture before the text, and the
    // phrase must go if the paragraph is used elsewhere. Two conditions in the import are easily
    // lost in rewording: a RAW file gives its embedded preview unless a Jpeg of the same name lies
    // beside it, and the shooting date and camera are filled in only where the fields are empty.
    topic.paragraphs
        << QStringLiteral("Importa foto da cartella (Ctrl+I nella schermata di lavoro) crea una scheda per ogni "
                          "foto di una cartella, per esempio quella della scheda di memoria della fotocamera, "
                          "nell'ordine in cui le foto sono state scattate. Ogni scheda ha come titolo e codice "
                          "identificativo il nome del file; le foto già presenti nell'album sono saltate. Sono "
                          "accettati i file Jpeg e Bitmap e i file RAW delle fotocamere: di un file RAW si "
                          "conserva l'anteprima Jpeg incorporata, a meno che accanto non ci sia il Jpeg con lo "
                          "stesso nome.")
        << QStringLiteral("Quando carichi una foto con Carica foto o la importi da una cartella, la data di scatto "
                          "e la fotocamera sono lette dalla foto stessa e scritte nei campi Data scatto e "
                          "Fotocamera, se sono vuoti.")
        << QStringLiteral("Nella finestra delle foto selezionate, Copia foto copia in una cartella a scelta le foto "
                          "di tutte le schede dell'elenco, per esempio per consegnarle al laboratorio di stampa.")
        << QStringLiteral("Provini (Ctrl+G nella schermata di lavoro) mostra tutte le foto dell'album come "
                          "miniature, come nell'immagine qui sopra. La barra spaziatrice o un clic sul cerchio "
                          "nell'angolo di una miniatura seleziona la foto o toglie la selezione, e la scelta è "
                          "salvata subito; Invio o un doppio clic aprono la scheda della foto. Mostra sceglie se "
                          "vedere tutte le foto, solo le selezionate o solo le altre.")
        << QStringLiteral("Segna da elenco seleziona in un solo passo le foto di un elenco di nomi di file, per "
                          "esempio quello che gli sposi hanno inviato dopo aver scelto le foto: basta incollarlo "
                          "o caricarlo da un file di testo. Il riepilogo elenca i nomi che non corrispondono a "
                          "nessuna foto dell'album, così nessuna scelta va persa.")
        << QStringLiteral("Stampa provini stampa le foto mostrate nei provini su fogli A4, trenta per pagina, con "
                          "il codice e il titolo sotto ogni foto e le foto selezionate incorniciate.");
    return topic;
}

// Joins its own text with that of two other topics into one long list: 2 paragraphs of
// introduction, 7 from albumCreation(), 10 from albumManagement() and 4 to close, 23 in all. Code
// that refers to a paragraph by its place in this list would be shifted by an addition to either
// of those topics.
HelpTopic overview()
{
    HelpTopic topic{QStringLiteral("Uno sguardo ad Confettia."), {}};
    // The second paragraph names the two applications, creation first and management second, and
    // so announces the two blocks appended next. Its order and theirs should change together.
    topic.paragraphs
        << QStringLiteral("Confettia è il programma pensato per conservare un numero illimitato di raccolte di "
                          "foto di nozze: le tue, quelle di parenti e amici oppure quelle dei clienti di uno studio "
                          "fotografico, anche su una chiavetta USB, con i commenti a ogni foto. In ogni album puoi "
                          "scegliere le foto destinate all'album stampato e mostrare tutte le foto, una dopo "
                          "l'altra, in uno slide show.")
        << QStringLiteral("Il programma comprende due applicazioni: Creazione album, per creare un nuovo album, e "
                          "Gestione album, per compilare e consultare le schede delle foto di un album esistente. "
                          "Come primo passo premi il pulsante dell'applicazione che desideri usare: Crea nuovo "
                          "album oppure Apri album esistente.");
    // Only the paragraphs are taken, so the two titles do not appear in the middle of the text.
    // Given a whole list, << appends its elements one by one, and they become ordinary paragraphs
    // of this topic.
    topic.paragraphs << albumCreation().paragraphs << albumManagement().paragraphs;
    // The call to arg() binds more tightly than <<, so it fills in only the literal right before
    // it, the paragraph on the password. The %1 has to stay in that literal: moved to a
    // neighbouring paragraph it would be shown as it is. The password is put in lower case for
    // reading, which does no harm because typing is compared without regard to case, as the same
    // sentence tells the reader.
    topic.paragraphs
        << QStringLiteral("Confettia funziona anche in una rete locale: installato in una cartella condivisa, "
                          "permette a più postazioni di lavoro di consultare e aggiornare gli stessi album.")
        << QStringLiteral("L'accesso al programma è protetto da una password, che puoi cambiare tutte le volte "
                          "che vuoi con il pulsante Cambia password della finestra di accesso. Per il primo accesso "
                          "digita la password %1: le lettere possono essere scritte indifferentemente in maiuscolo "
                          "o in minuscolo.")
               .arg(initialPassword().toLower())
        << QStringLiteral("Per portare i tuoi album sempre con te basta copiare la cartella del programma su una "
                          "chiavetta USB e avviare Confettia da lì. Copiare la cartella del programma è anche il "
                          "modo più rapido per fare una copia di sicurezza di tutti gli album, con le loro foto e i "
                          "loro allegati.")
        << QStringLiteral("Confettia è adatto sia agli studi fotografici sia ai privati e non richiede quasi "
                          "nessun apprendimento: bastano pochi minuti per cominciare a catalogare le foto di "
                          "nozze.");
    return topic;
}

} // namespace confettia::HelpTexts
