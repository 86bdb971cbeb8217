#!/usr/bin/python3
"""Drives the couple's gallery in a real browser, headless Chromium through WebDriver, as a couple
would use it, and prints what it found as one JSON object for the test that wrote the galleries.

usage: gallery_browser.py SETTINGS.json

SETTINGS names "gallery" (a gallery of a few photos, opened from its folder as file://), "large"
(one of a thousand, served over HTTP from the folder above it, as a web host would, since browsers
give the timing of the pictures asked for only for pages on the web), "downloads" (an empty
folder) and "choose": the photos to choose, by their place in the grid, {"click": i,
"gridKey": j, "viewerFrom": k} (the heart of i clicked, H pressed on j in the grid, the viewer
opened on k, moved on with the right arrow key and H pressed there) and "notes": {place: text}
written in the viewer. Exits with status 2 when Chromium or its driver cannot be found or started:
the test must fail, not pass over the browser.
"""
import functools
import http.server
import json
import os
import shutil
import sys
import tempfile
import threading
import time
from pathlib import Path

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

WAIT = 20


def find(names):
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    return None


def browser(chromium, driver, size=(1440, 900), phone=False, downloads=None):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    profile = tempfile.mkdtemp(prefix="galleria-profilo-")
    for argument in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + profile, "--window-size=%d,%d" % size]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    if phone:
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": size[0], "height": size[1], "pixelRatio": 3, "touch": True},
            "userAgent": "Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 Chrome Mobile Safari/537.36"})
    # The browser's console, and its network events: every request it makes, file:// ones too.
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    session = webdriver.Chrome(service=Service(driver), options=options)
    session.set_page_load_timeout(WAIT)
    if downloads:
        session.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return session, profile


def close(session, profile):
    session.quit()
    shutil.rmtree(profile, ignore_errors=True)


def wait_for(session, script):
    WebDriverWait(session, WAIT).until(lambda s: s.execute_script(script))


def open_gallery(session, url):
    session.get(url)
    wait_for(session, "return document.querySelectorAll('.tessera').length > 0")


def js(session, script, *args):
    return session.execute_script(script, *args)


def tile_button(session, place, kind):
    return session.find_elements(By.CSS_SELECTOR, ".tessera")[place].find_element(By.CSS_SELECTOR, "." + kind)


def pressed_names(session):
    return js(session, """
        return Array.from(document.querySelectorAll('.tessera')).map(function (t, i) {
            return t.querySelector('.cuore').getAttribute('aria-pressed') === 'true' ? GALLERIA.foto[i].nome : null;
        }).filter(function (n) { return n !== null; });""")


def requests_made(session, scheme):
    """Every address the gallery's pages asked for since the last call, as the browser's network
    events name them: those of documents of `scheme`, not of the browser's own pages (chrome://).
    A blob: address is the page's own memory (the list it hands to "Scarica il file"), no request."""
    urls = []
    for entry in session.get_log("performance"):
        event = json.loads(entry["message"])["message"]
        if event.get("method") != "Network.requestWillBeSent":
            continue
        params = event["params"]
        url = params["request"]["url"]
        if params.get("documentURL", "").startswith(scheme) and not url.startswith("blob:"):
            urls.append(url)
    return urls


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A web host on this computer for `folder`; its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


def swipe(session, start, end, y):
    for kind, x in (("touchStart", start), ("touchMove", (start + end) / 2), ("touchMove", end)):
        session.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": x, "y": y}]})
    session.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def severe_messages(session):
    return [entry["message"] for entry in session.get_log("browser") if entry["level"] == "SEVERE"]


def write_note(session, text):
    session.find_element(By.ID, "nota").click()
    box = session.find_element(By.ID, "notaTesto")
    box.send_keys(text)
    session.find_element(By.ID, "notaSalva").click()


def desktop_session(settings, chromium, driver, results):
    url = Path(settings["gallery"], "index.html").as_uri()
    folder = Path(settings["gallery"]).as_uri() + "/"
    session, profile = browser(chromium, driver, downloads=settings["downloads"])
    try:
        open_gallery(session, url)
        results["tiles"] = js(session, "return document.querySelectorAll('.tessera').length")
        results["title"] = js(session, "var h = document.getElementById('titolo'); return [h.textContent, h.children.length]")
        choose = settings["choose"]

        # A heart clicked in the grid.
        tile_button(session, choose["click"], "cuore").click()
        results["countAfterOne"] = js(session, "return document.getElementById('conteggio').textContent")
        # H on a photo of the grid that has the keyboard's focus.
        tile_button(session, choose["gridKey"], "apri").send_keys("h")
        # The viewer by keyboard: Enter opens it, the right arrow moves on, H chooses, Esc leaves.
        opener = tile_button(session, choose["viewerFrom"], "apri")
        opener.send_keys(Keys.ENTER)
        wait_for(session, "return !document.getElementById('visore').hidden")
        viewer = {"first": js(session, "return document.getElementById('visoreNome').textContent")}
        ActionChains(session).send_keys(Keys.ARROW_RIGHT).perform()
        viewer["next"] = js(session, "return document.getElementById('visoreNome').textContent")
        ActionChains(session).send_keys("h").perform()
        viewer["heart"] = js(session, "return document.getElementById('visoreCuore').getAttribute('aria-pressed')")
        wait_for(session, "var i = document.getElementById('visoreFoto'); return i.complete && i.naturalWidth > 0")
        viewer["largeSize"] = js(session, "var i = document.getElementById('visoreFoto'); return [i.naturalWidth, i.naturalHeight]")
        viewer["heartSize"] = js(session, "var r = document.getElementById('visoreCuore').getBoundingClientRect(); return [r.width, r.height]")
        ActionChains(session).send_keys(Keys.ESCAPE).perform()
        viewer["closed"] = js(session, "return document.getElementById('visore').hidden")
        viewer["focusBack"] = js(session, "return document.activeElement.className")
        results["viewer"] = viewer

        # Notes, written in the viewer opened by a click.
        for place, text in settings["notes"].items():
            tile_button(session, int(place), "apri").click()
            wait_for(session, "return !document.getElementById('visore').hidden")
            write_note(session, text)
            session.find_element(By.ID, "chiudi").click()
        results["count"] = js(session, "return document.getElementById('conteggio').textContent")
        results["countWarns"] = js(session, "return document.getElementById('barra').classList.contains('oltre')")
        results["chosen"] = pressed_names(session)

        # Kept: the page opened again without its address's choice, then with it.
        session.get(url)
        wait_for(session, "return document.querySelectorAll('.tessera').length > 0")
        results["keptInBrowser"] = pressed_names(session)
        results["noteSigns"] = js(session, "return Array.from(document.querySelectorAll('.segno-nota')).filter(function (s) { return !s.hidden; }).length")
        results["address"] = session.current_url

        # Only the chosen photos.
        session.find_element(By.ID, "mostraScelte").click()
        results["shownWhenOnlyChosen"] = js(session, "return Array.from(document.querySelectorAll('.tessera')).filter(function (t) { return !t.hidden; }).length")
        session.find_element(By.ID, "mostraTutte").click()

        # Sending the choice.
        session.find_element(By.ID, "invia").click()
        wait_for(session, "return !document.getElementById('invio').hidden")
        results["list"] = session.find_element(By.ID, "elenco").get_attribute("value")
        results["mail"] = session.find_element(By.ID, "scrivi").get_attribute("href")
        session.find_element(By.ID, "copia").click()
        wait_for(session, "return document.getElementById('esito').textContent.length > 0")
        results["copied"] = js(session, "return document.getElementById('esito').textContent")
        session.find_element(By.ID, "scarica").click()
        downloaded = None
        deadline = time.time() + WAIT
        while time.time() < deadline and downloaded is None:
            done = [p for p in Path(settings["downloads"]).iterdir() if not p.name.endswith(".crdownload")]
            if done:
                downloaded = done[0]
            time.sleep(0.1)
        results["download"] = {"name": downloaded.name, "text": downloaded.read_bytes().decode("utf-8")} if downloaded else None

        # A card titled as markup shows as text and runs nothing.
        try:
            session.switch_to.alert
            results["alert"] = True
        except NoAlertPresentException:
            results["alert"] = False
        results["injected"] = js(session, "return document.querySelectorAll('img[src=\"x\"], b').length")
        results["names"] = js(session, "return GALLERIA.foto.map(function (p) { return p.nome; })")
        results["labels"] = js(session, "return Array.from(document.querySelectorAll('.tessera .apri')).map(function (b) { return b.getAttribute('aria-label'); })")

        # Every request named a file of the gallery's folder.
        results["folder"] = folder
        results["requests"] = requests_made(session, "file:")
        results["errors"] = severe_messages(session)
    finally:
        close(session, profile)


def phone_session(settings, chromium, driver, results):
    """A fresh profile on a phone-sized screen, opened from the address the first one left."""
    session, profile = browser(chromium, driver, size=(390, 844), phone=True)
    try:
        open_gallery(session, results["address"])
        results["fromAddress"] = pressed_names(session)
        results["phone"] = js(session, """
            var hearts = Array.from(document.querySelectorAll('.tessera:not([hidden]) .cuore')).map(function (h) {
                var r = h.getBoundingClientRect(); return [r.width, r.height];
            });
            return {scrollWidth: document.documentElement.scrollWidth, width: window.innerWidth,
                    bodyScrollWidth: document.body.scrollWidth, hearts: hearts};""")
        tile_button(session, 0, "apri").click()
        wait_for(session, "return !document.getElementById('visore').hidden")
        results["phone"]["viewer"] = js(session, """
            return ['visoreCuore', 'chiudi', 'precedente', 'successiva', 'nota'].map(function (id) {
                var r = document.getElementById(id).getBoundingClientRect(); return [id, r.width, r.height, r.right];
            });""")
        results["phone"]["viewerScrollWidth"] = js(session, "return document.documentElement.scrollWidth")
        # A finger swiping to the left shows the next photo, to the right the one before.
        name = "return document.getElementById('visoreNome').textContent"
        swipes = [js(session, name)]
        for start, end in ((320, 60), (60, 320)):
            swipe(session, start, end, 400)
            swipes.append(js(session, name))
        results["phone"]["swipes"] = swipes
        results["phoneErrors"] = severe_messages(session)
    finally:
        close(session, profile)


def large_session(settings, chromium, driver, results):
    """A thousand photos on a web host: the first screen asks only for the small pictures near it."""
    large = Path(settings["large"])
    server, address = serve(str(large.parent))
    session, profile = browser(chromium, driver)
    try:
        page = address + large.name + "/"
        started = time.time()
        open_gallery(session, page + "index.html")
        results["largeOpenSeconds"] = time.time() - started
        wait_for(session, "return Array.from(document.querySelectorAll('.tessera img')).some(function (i) { return i.complete && i.naturalWidth > 0; })")
        time.sleep(1.0)
        names = js(session, "return performance.getEntriesByType('resource').map(function (e) { return e.name; })")
        results["large"] = {
            "page": page,
            "tiles": js(session, "return document.querySelectorAll('.tessera').length"),
            "small": len([n for n in names if n.startswith(page + "miniature/")]),
            "large": len([n for n in names if n.startswith(page + "foto/")]),
            "outside": [n for n in names if not n.startswith(page)],
            "count": js(session, "return document.getElementById('conteggio').textContent"),
        }
        # A long choice: the mail to the photographer asks for the file instead of holding the list.
        js(session, "Array.from(document.querySelectorAll('.tessera .cuore')).slice(0, 150).forEach(function (h) { h.click(); })")
        session.find_element(By.ID, "invia").click()
        results["large"]["count150"] = js(session, "return document.getElementById('conteggio').textContent")
        results["large"]["mail"] = session.find_element(By.ID, "scrivi").get_attribute("href")
        results["largeErrors"] = severe_messages(session)
    finally:
        close(session, profile)
        server.shutdown()


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        settings = json.load(f)
    chromium = find(["chromium", "chromium-browser", "google-chrome"])
    driver = find(["chromedriver"])
    if not chromium or not driver:
        print("Chromium or chromedriver not found on the path (install chromium and chromium-driver)", file=sys.stderr)
        sys.exit(2)
    results = {"chromium": chromium}
    try:
        desktop_session(settings, chromium, driver, results)
        phone_session(settings, chromium, driver, results)
        large_session(settings, chromium, driver, results)
    except Exception as failure:  # told to the test, which fails on it
        results["failure"] = "%s: %s" % (type(failure).__name__, failure)
    print(json.dumps(results))


if __name__ == "__main__":
    main()
