// The couple's gallery: the grid of small pictures in justified rows, the full-screen view, the
// hearts and the notes, kept in the browser and in the page's address, and the list to send back.
// Plain script, no module and no request to anything but the gallery's own files, so that the page
// works opened straight from a folder (file://) as well as from a web host.
(function () {
  "use strict";

  var G = window.GALLERIA;
  if (!G || !G.foto) {
    return;
  }

  // Only the gallery's own folder may give pictures: a second policy on top of the page's own,
  // which cannot name the folder before it knows where it is.
  (function allowOnlyThisFolder() {
    var folder = location.pathname.replace(/[^\/]*$/, "");
    var encoded = folder.split("/").map(function (part) {
      try {
        return encodeURIComponent(decodeURIComponent(part));
      } catch (e) {
        return encodeURIComponent(part);
      }
    }).join("/");
    var source;
    if (location.protocol === "file:") {
      source = "file://*" + encoded;
    } else if (location.protocol === "http:" || location.protocol === "https:") {
      source = location.origin + encoded;
    } else {
      return;
    }
    var policy = document.createElement("meta");
    policy.httpEquiv = "Content-Security-Policy";
    policy.content = "default-src 'none'; img-src " + source;
    document.head.appendChild(policy);
  })();

  var photos = G.foto;
  var limit = G.daScegliere || 0;
  var SVG = "http://www.w3.org/2000/svg";
  var HEART = "M12 21.2l-1.4-1.3C5.4 15.3 2 12.2 2 8.4 2 5.3 4.4 3 7.5 3c1.7 0 3.4.8 4.5 2.1C13.1 3.8 14.8 3 16.5 3 19.6 3 22 5.3 22 8.4c0 3.8-3.4 6.9-8.6 11.5L12 21.2z";
  var NOTE = "M4 4h16a1 1 0 0 1 1 1v11a1 1 0 0 1-1 1H9l-4.5 3.5V17H4a1 1 0 0 1-1-1V5a1 1 0 0 1 1-1z";
  var ICONS = {
    chiudi: "M6 6l12 12M18 6L6 18",
    sinistra: "M15 5l-7 7 7 7",
    destra: "M9 5l7 7-7 7"
  };

  function byId(id) {
    return document.getElementById(id);
  }

  function icon(path, filled) {
    var svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("viewBox", "0 0 24 24");
    svg.setAttribute("aria-hidden", "true");
    svg.setAttribute("focusable", "false");
    var shape = document.createElementNS(SVG, "path");
    shape.setAttribute("d", path);
    shape.setAttribute("class", filled ? "pieno" : "tratto");
    svg.appendChild(shape);
    return svg;
  }

  // ---- What the couple chose, kept in the browser and in the address ---------------------------

  var chosen = {};  // name -> true
  var notes = {};   // name -> text
  var storageKey = "confettia.galleria." + G.id;

  // A short mark of the photos' list, so that an address made for this gallery is not read as a
  // choice in another one, or in this one written again with other photos.
  var listMark = (function () {
    var h = 2166136261;
    for (var i = 0; i < photos.length; i++) {
      var s = photos[i].nome + "\n";
      for (var j = 0; j < s.length; j++) {
        h ^= s.charCodeAt(j);
        h = Math.imul(h, 16777619) >>> 0;
      }
    }
    return h.toString(36);
  })();

  function encodeChoice() {
    var bytes = [];
    for (var i = 0; i < photos.length; i++) {
      if (chosen[photos[i].nome]) {
        while (bytes.length <= (i >> 3)) {
          bytes.push(0);
        }
        bytes[i >> 3] |= 1 << (i & 7);
      }
    }
    if (!bytes.length) {
      return "";
    }
    var text = "";
    for (var b = 0; b < bytes.length; b++) {
      text += String.fromCharCode(bytes[b]);
    }
    return listMark + "." + btoa(text).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  // The photos an address names, or null when it names none of this gallery.
  function decodeChoice(hash) {
    var found = /(?:^#|&)scelte=([0-9a-z]+)\.([A-Za-z0-9_-]*)/.exec(hash);
    if (!found || found[1] !== listMark) {
      return null;
    }
    var text;
    try {
      text = atob(found[2].replace(/-/g, "+").replace(/_/g, "/"));
    } catch (e) {
      return null;
    }
    var names = {};
    for (var i = 0; i < photos.length; i++) {
      if ((i >> 3) < text.length && (text.charCodeAt(i >> 3) & (1 << (i & 7)))) {
        names[photos[i].nome] = true;
      }
    }
    return names;
  }

  function load() {
    try {
      var kept = JSON.parse(window.localStorage.getItem(storageKey) || "null");
      if (kept) {
        (kept.scelte || []).forEach(function (name) {
          chosen[name] = true;
        });
        notes = kept.note || {};
      }
    } catch (e) {
      // A browser that keeps nothing for pages opened from a folder: the address still does.
    }
    var fromAddress = decodeChoice(location.hash);
    if (fromAddress) {
      chosen = fromAddress;
    }
    // Names of photos no longer in the gallery are forgotten.
    var known = {};
    photos.forEach(function (p) {
      known[p.nome] = true;
    });
    Object.keys(chosen).forEach(function (name) {
      if (!known[name]) {
        delete chosen[name];
      }
    });
    Object.keys(notes).forEach(function (name) {
      if (!known[name] || typeof notes[name] !== "string" || !notes[name]) {
        delete notes[name];
      }
    });
  }

  function save() {
    try {
      window.localStorage.setItem(storageKey, JSON.stringify({ scelte: Object.keys(chosen), note: notes }));
    } catch (e) {
      // Kept in the address only.
    }
    var code = encodeChoice();
    var address = location.href.replace(/#.*$/, "") + (code ? "#scelte=" + code : "");
    try {
      history.replaceState(null, "", address);
    } catch (e) {
      location.replace(address);
    }
  }

  function chosenCount() {
    var n = 0;
    for (var i = 0; i < photos.length; i++) {
      if (chosen[photos[i].nome]) {
        n++;
      }
    }
    return n;
  }

  // ---- The bar ---------------------------------------------------------------------------------

  var bar = byId("barra");
  var count = byId("conteggio");
  var showAll = byId("mostraTutte");
  var showChosen = byId("mostraScelte");
  var onlyChosen = false;

  function updateCount() {
    var n = chosenCount();
    var over = limit > 0 && n > limit;
    if (over) {
      count.textContent = "Avete scelto " + n + " foto: l'album ne prevede " + limit;
    } else if (limit > 0) {
      count.textContent = "Scelte: " + n + " di " + limit;
    } else {
      count.textContent = "Scelte: " + n;
    }
    bar.classList.toggle("oltre", over);
    bar.classList.toggle("completa", limit > 0 && n === limit);
  }

  // ---- The grid --------------------------------------------------------------------------------

  var grid = byId("griglia");
  var none = byId("nessuna");
  var tiles = [];   // per photo: its tile, heart and note sign
  var shown = [];   // indices of the photos shown, in order
  var observer = null;

  function captionOf(photo) {
    return photo.nome;
  }

  // The heart's name stays; whether the photo is chosen is its pressed state.
  function setHeart(button, photo, label) {
    var on = !!chosen[photo.nome];
    button.setAttribute("aria-pressed", on ? "true" : "false");
    button.setAttribute("aria-label", label || "Scegli " + captionOf(photo));
    button.title = on ? "Togli dalla scelta (H)" : "Scegli questa foto (H)";
  }

  function setNoteSign(i) {
    var has = !!notes[photos[i].nome];
    tiles[i].sign.hidden = !has;
    tiles[i].open.setAttribute("aria-label", "Apri la foto " + captionOf(photos[i]) + (has ? ", con una nota" : ""));
  }

  function loadPicture(tile) {
    if (tile.image.getAttribute("src")) {
      return;
    }
    tile.image.src = tile.source;
  }

  function makeTiles() {
    if ("IntersectionObserver" in window) {
      // Pictures are asked for when their row comes near the screen: a thousand photos open at once.
      observer = new IntersectionObserver(function (entries) {
        entries.forEach(function (entry) {
          if (entry.isIntersecting) {
            loadPicture(entry.target.tile);
            observer.unobserve(entry.target);
          }
        });
      }, { rootMargin: "50% 0px" });
    }
    photos.forEach(function (photo, i) {
      var tile = document.createElement("div");
      tile.className = "tessera";
      tile.setAttribute("role", "listitem");
      var open = document.createElement("button");
      open.type = "button";
      open.className = "apri";
      var image = document.createElement("img");
      image.alt = "";
      image.width = photo.dp.l;
      image.height = photo.dp.a;
      image.addEventListener("load", function () {
        tile.classList.add("pronta");
      });
      open.appendChild(image);
      var heart = document.createElement("button");
      heart.type = "button";
      heart.className = "cuore";
      heart.appendChild(icon(HEART, true));
      var sign = document.createElement("span");
      sign.className = "segno-nota";
      sign.title = "Con una nota";
      sign.appendChild(icon(NOTE, true));
      tile.appendChild(open);
      tile.appendChild(heart);
      tile.appendChild(sign);
      tile.tile = { image: image, source: photo.piccola };
      open.addEventListener("click", function () {
        openViewer(i);
      });
      heart.addEventListener("click", function () {
        toggle(i);
      });
      tile.addEventListener("keydown", function (event) {
        if (isHeartKey(event)) {
          event.preventDefault();
          toggle(i);
        }
      });
      tiles.push({ tile: tile, open: open, heart: heart, sign: sign, image: image });
      setHeart(heart, photo);
      setNoteSign(i);
      grid.appendChild(tile);
    });
  }

  function isHeartKey(event) {
    return (event.key === "h" || event.key === "H") && !event.ctrlKey && !event.metaKey && !event.altKey;
  }

  // Rows of equal height that fill the width, each photo at its own shape: the breaks that keep
  // every row nearest the height wanted, over the whole gallery. The last row is not stretched.
  function rowsFor(ratios, width, wanted, gap) {
    var n = ratios.length;
    var best = [0];
    var from = [0];
    var most = Math.max(2, Math.ceil(width / (wanted * 0.35)));
    for (var end = 1; end <= n; end++) {
      best[end] = Infinity;
      var sum = 0;
      for (var start = end - 1; start >= 0 && end - start <= most; start--) {
        sum += ratios[start];
        var height = (width - gap * (end - start - 1)) / sum;
        var cost;
        if (end === n && height > wanted) {
          cost = 0; // the last row keeps the height wanted, short of the width
        } else {
          var off = height / wanted - 1;
          cost = off * off * (end - start);
          if (height > wanted * 1.8) {
            cost += 100; // a single wide photo may stand alone; a tall row otherwise not
          }
        }
        if (best[start] + cost < best[end]) {
          best[end] = best[start] + cost;
          from[end] = start;
        }
      }
    }
    var rows = [];
    for (var e = n; e > 0; e = from[e]) {
      rows.unshift([from[e], e]);
    }
    return rows;
  }

  function wantedHeight(width) {
    if (width < 520) {
      return 150;
    }
    if (width < 900) {
      return 190;
    }
    if (width < 1800) {
      return 240;
    }
    return 300;
  }

  var laidOutWidth = -1;

  function layOut(force) {
    var width = grid.clientWidth;
    if (!force && width === laidOutWidth) {
      return;
    }
    laidOutWidth = width;
    shown = [];
    for (var i = 0; i < photos.length; i++) {
      var visible = !onlyChosen || !!chosen[photos[i].nome];
      tiles[i].tile.hidden = !visible;
      if (visible) {
        shown.push(i);
      }
    }
    none.hidden = !(onlyChosen && shown.length === 0);
    var gap = width < 520 ? 4 : 8;
    var wanted = wantedHeight(width);
    var ratios = shown.map(function (i) {
      return photos[i].dp.l / photos[i].dp.a;
    });
    var rows = rowsFor(ratios, width, wanted, gap);
    var top = 0;
    rows.forEach(function (row) {
      var sum = 0;
      for (var k = row[0]; k < row[1]; k++) {
        sum += ratios[k];
      }
      var height = Math.min((width - gap * (row[1] - row[0] - 1)) / sum, row[1] === shown.length ? wanted : Infinity);
      height = Math.floor(height);
      var left = 0;
      for (var j = row[0]; j < row[1]; j++) {
        var tile = tiles[shown[j]].tile;
        var w = j === row[1] - 1 && row[1] !== shown.length ? width - left : Math.round(ratios[j] * height);
        tile.style.left = left + "px";
        tile.style.top = top + "px";
        tile.style.width = w + "px";
        tile.style.height = height + "px";
        left += w + gap;
      }
      top += height + gap;
    });
    grid.style.height = Math.max(0, top - gap) + "px";
    // The pictures of the screen in sight are asked for at once; the others when they come near.
    var near = 1.5 * window.innerHeight - grid.getBoundingClientRect().top;
    shown.forEach(function (i) {
      if (!observer || parseFloat(tiles[i].tile.style.top) < near) {
        loadPicture(tiles[i].tile.tile);
      } else {
        observer.observe(tiles[i].tile);
      }
    });
  }

  function toggle(i) {
    var name = photos[i].nome;
    if (chosen[name]) {
      delete chosen[name];
    } else {
      chosen[name] = true;
    }
    setHeart(tiles[i].heart, photos[i]);
    if (viewerAt === i) {
      setHeart(viewerHeart, photos[i], "Scegli questa foto");
    }
    updateCount();
    save();
    if (onlyChosen && viewerAt < 0) {
      layOut(true);
    }
  }

  function setShow(chosenOnly) {
    onlyChosen = chosenOnly;
    showAll.setAttribute("aria-pressed", chosenOnly ? "false" : "true");
    showChosen.setAttribute("aria-pressed", chosenOnly ? "true" : "false");
    layOut(true);
  }

  // ---- The full-screen view --------------------------------------------------------------------

  var viewer = byId("visore");
  var viewerPhoto = byId("visoreFoto");
  var viewerPreview = byId("visoreAnteprima");
  var viewerName = byId("visoreNome");
  var viewerDetails = byId("visoreDettagli");
  var viewerHeart = byId("visoreCuore");
  var previous = byId("precedente");
  var nextButton = byId("successiva");
  var closeButton = byId("chiudi");
  var noteButton = byId("nota");
  var notePanel = byId("notaPannello");
  var noteText = byId("notaTesto");
  var noteCount = byId("notaConto");
  var viewerAt = -1;
  var viewerList = [];
  var returnFocus = null;
  var ahead = [];

  viewerHeart.appendChild(icon(HEART, true));
  previous.appendChild(icon(ICONS.sinistra, false));
  nextButton.appendChild(icon(ICONS.destra, false));
  closeButton.appendChild(icon(ICONS.chiudi, false));

  var MONTHS = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
                "settembre", "ottobre", "novembre", "dicembre"];

  function shotText(iso) {
    var m = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})/.exec(iso || "");
    if (!m) {
      return "";
    }
    return Number(m[3]) + " " + MONTHS[Number(m[2]) - 1] + " " + m[1] + ", " + m[4] + ":" + m[5];
  }

  function preload(list) {
    ahead = list.map(function (i) {
      var picture = new Image();
      picture.decoding = "async";
      picture.src = photos[i].grande;
      return picture;
    });
  }

  function showInViewer(i) {
    viewerAt = i;
    var photo = photos[i];
    var place = viewerList.indexOf(i);
    viewerPreview.src = photo.piccola;
    viewerPhoto.classList.remove("pronta");
    viewerPhoto.removeAttribute("src");
    viewerPhoto.src = photo.grande;
    viewerPhoto.alt = captionOf(photo);
    viewerName.textContent = captionOf(photo);
    var details = [(place + 1) + " di " + viewerList.length];
    var shot = shotText(photo.scatto);
    if (shot) {
      details.push(shot);
    }
    viewerDetails.textContent = details.join(" · ");
    setHeart(viewerHeart, photo, "Scegli questa foto");
    noteButton.textContent = notes[photo.nome] ? "Modifica la nota" : "Aggiungi una nota";
    noteButton.classList.toggle("con-nota", !!notes[photo.nome]);
    previous.disabled = place <= 0;
    nextButton.disabled = place >= viewerList.length - 1;
    closeNote();
    var near = [];
    if (place + 1 < viewerList.length) {
      near.push(viewerList[place + 1]);
    }
    if (place > 0) {
      near.push(viewerList[place - 1]);
    }
    preload(near);
  }

  viewerPhoto.addEventListener("load", function () {
    viewerPhoto.classList.add("pronta");
  });

  function openViewer(i) {
    returnFocus = tiles[i].open;
    viewerList = shown.slice();
    viewer.hidden = false;
    document.body.classList.add("fermo");
    showInViewer(i);
    closeButton.focus();
  }

  function closeViewer() {
    var at = viewerAt;
    viewer.hidden = true;
    document.body.classList.remove("fermo");
    viewerAt = -1;
    viewerPhoto.removeAttribute("src");
    ahead = [];
    if (onlyChosen) {
      layOut(true);
    }
    var back = at >= 0 && !tiles[at].tile.hidden ? tiles[at].open : returnFocus;
    if (back && !back.closest("[hidden]")) {
      back.focus();
      back.scrollIntoView({ block: "nearest" });
    }
  }

  function step(by) {
    var place = viewerList.indexOf(viewerAt) + by;
    if (place >= 0 && place < viewerList.length) {
      showInViewer(viewerList[place]);
    }
  }

  previous.addEventListener("click", function () {
    step(-1);
  });
  nextButton.addEventListener("click", function () {
    step(1);
  });
  closeButton.addEventListener("click", closeViewer);
  viewerHeart.addEventListener("click", function () {
    toggle(viewerAt);
  });

  function typing(target) {
    return target && (target.tagName === "TEXTAREA" || target.tagName === "INPUT");
  }

  viewer.addEventListener("keydown", function (event) {
    if (event.key === "Escape") {
      event.preventDefault();
      if (!notePanel.hidden) {
        closeNote();
        noteButton.focus();
      } else {
        closeViewer();
      }
      return;
    }
    if (typing(event.target)) {
      return;
    }
    if (event.key === "ArrowLeft") {
      event.preventDefault();
      step(-1);
    } else if (event.key === "ArrowRight") {
      event.preventDefault();
      step(1);
    } else if (isHeartKey(event)) {
      event.preventDefault();
      toggle(viewerAt);
    } else if (event.key === "Tab") {
      keepFocusIn(viewer, event);
    }
  });

  // Tab goes round the controls of a dialog, never behind it.
  function keepFocusIn(dialog, event) {
    var controls = Array.prototype.filter.call(dialog.querySelectorAll("button, a[href], textarea"), function (c) {
      return !c.disabled && !c.hidden && !c.closest("[hidden]");
    });
    if (!controls.length) {
      return;
    }
    var first = controls[0];
    var last = controls[controls.length - 1];
    if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first.focus();
    }
  }

  // A swipe to the left shows the next photo, to the right the one before.
  var touchStart = null;
  byId("visoreScena").addEventListener("touchstart", function (event) {
    if (event.touches.length === 1) {
      touchStart = { x: event.touches[0].clientX, y: event.touches[0].clientY };
    } else {
      touchStart = null;
    }
  }, { passive: true });
  byId("visoreScena").addEventListener("touchend", function (event) {
    if (!touchStart || event.changedTouches.length !== 1) {
      return;
    }
    var dx = event.changedTouches[0].clientX - touchStart.x;
    var dy = event.changedTouches[0].clientY - touchStart.y;
    touchStart = null;
    if (Math.abs(dx) > 40 && Math.abs(dx) > 1.5 * Math.abs(dy)) {
      step(dx < 0 ? 1 : -1);
    }
  });

  // ---- A note on a photo -----------------------------------------------------------------------

  function updateNoteCount() {
    noteCount.textContent = noteText.value.length + " di 250";
  }

  function openNote() {
    var photo = photos[viewerAt];
    noteText.value = notes[photo.nome] || "";
    byId("notaTogli").hidden = !notes[photo.nome];
    updateNoteCount();
    notePanel.hidden = false;
    noteText.focus();
  }

  function closeNote() {
    notePanel.hidden = true;
  }

  function setNote(text) {
    var photo = photos[viewerAt];
    // One line of the list each: line ends and tabs are blanks in a note.
    text = text.replace(/[\t\r\n\u2028\u2029]+/g, " ").replace(/^\s+|\s+$/g, "").slice(0, 250);
    if (text) {
      notes[photo.nome] = text;
    } else {
      delete notes[photo.nome];
    }
    setNoteSign(viewerAt);
    save();
    showInViewer(viewerAt);
    noteButton.focus();
  }

  noteButton.addEventListener("click", function () {
    if (notePanel.hidden) {
      openNote();
    } else {
      closeNote();
    }
  });
  noteText.addEventListener("input", updateNoteCount);
  byId("notaSalva").addEventListener("click", function () {
    setNote(noteText.value);
  });
  byId("notaTogli").addEventListener("click", function () {
    setNote("");
  });
  byId("notaAnnulla").addEventListener("click", function () {
    closeNote();
    noteButton.focus();
  });

  // ---- Sending the choice ----------------------------------------------------------------------

  var sendPanel = byId("invio");
  var list = byId("elenco");
  var outcome = byId("esito");
  var mail = byId("scrivi");
  var sendButton = byId("invia");
  // Mail programs take addresses up to about two thousand characters.
  var LONGEST_MAIL_LINK = 1800;

  function listText(lineEnd) {
    var lines = [];
    photos.forEach(function (photo) {
      if (chosen[photo.nome]) {
        lines.push(notes[photo.nome] ? photo.nome + "\t" + notes[photo.nome] : photo.nome);
      }
    });
    var head = "Galleria: " + G.titolo + ", " + lines.length + (lines.length === 1 ? " foto scelta" : " foto scelte");
    return [head].concat(lines).join(lineEnd) + lineEnd;
  }

  function fileName() {
    var title = G.titolo.replace(/[\\\/:*?"<>|\u0000-\u001f]+/g, " ").replace(/\s+/g, " ").trim() || "galleria";
    return "scelta-" + title + ".txt";
  }

  function openSend() {
    var n = chosenCount();
    byId("invioSpiega").textContent = n === 0
      ? "Non avete ancora scelto nessuna foto: l'elenco è vuoto."
      : "Ecco l'elenco delle " + (n === 1 ? "foto scelta" : n + " foto scelte") + ", pronto da mandare al fotografo: copiatelo in un messaggio, oppure scaricatelo come file.";
    list.value = listText("\n");
    outcome.textContent = "";
    if (G.email) {
      var mailTo = function (body) {
        return "mailto:" + encodeURIComponent(G.email) + "?subject=" + encodeURIComponent("Le foto scelte: " + G.titolo) +
               "&body=" + encodeURIComponent(body);
      };
      var href = mailTo(listText("\r\n"));
      if (href.length > LONGEST_MAIL_LINK) {
        href = mailTo("Vi mandiamo in allegato il file " + fileName() + " con le " + n + " foto che abbiamo scelto nella galleria \"" + G.titolo + "\".");
        mail.title = "L'elenco è lungo per un messaggio: scaricate il file e allegatelo.";
      } else {
        mail.title = "Apre un messaggio al fotografo con l'elenco.";
      }
      mail.href = href;
      mail.hidden = false;
    }
    sendPanel.hidden = false;
    document.body.classList.add("fermo");
    byId("copia").focus();
  }

  function closeSend() {
    sendPanel.hidden = true;
    document.body.classList.remove("fermo");
    sendButton.focus();
  }

  function copied(ok) {
    outcome.textContent = ok ? "Elenco copiato: incollatelo nel messaggio per il fotografo."
                             : "Non è stato possibile copiare: selezionate l'elenco e copiatelo a mano, oppure scaricate il file.";
  }

  byId("copia").addEventListener("click", function () {
    var text = list.value;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).then(function () {
        copied(true);
      }, function () {
        list.select();
        copied(document.execCommand && document.execCommand("copy"));
      });
    } else {
      list.select();
      copied(document.execCommand && document.execCommand("copy"));
    }
  });

  byId("scarica").addEventListener("click", function () {
    var file = new Blob([listText("\r\n")], { type: "text/plain;charset=utf-8" });
    var link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = fileName();
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
    }, 60000);
    outcome.textContent = "File " + fileName() + " scaricato: allegatelo al messaggio per il fotografo.";
  });

  byId("chiudiInvio").addEventListener("click", closeSend);
  sendButton.addEventListener("click", openSend);
  sendPanel.addEventListener("keydown", function (event) {
    if (event.key === "Escape") {
      event.preventDefault();
      closeSend();
    } else if (event.key === "Tab") {
      keepFocusIn(sendPanel, event);
    }
  });
  sendPanel.addEventListener("click", function (event) {
    if (event.target === sendPanel) {
      closeSend();
    }
  });

  // ---- Start -----------------------------------------------------------------------------------

  load();
  makeTiles();
  updateCount();
  showAll.addEventListener("click", function () {
    setShow(false);
  });
  showChosen.addEventListener("click", function () {
    setShow(true);
  });
  layOut(true);
  save();
  var pending = false;
  window.addEventListener("resize", function () {
    if (!pending) {
      pending = true;
      window.requestAnimationFrame(function () {
        pending = false;
        layOut(false);
      });
    }
  });
})();
