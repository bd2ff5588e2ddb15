// The browser build in headless Chromium, driven as a phone through touches (puppeteer-core):
//   node web/test/browser_test.js BUILD_DIR [SHOTS_DIR]
// Checks: no console error; the name typed through the hidden input; PLAY pressed and the player
// steered by touch on level 1 (it moves); a mid-match frame neither blank nor one colour; the coins
// an advert paid are still there after a reload; with the network off a reload still starts the game;
// the HUD is on screen in landscape and portrait; a pause mid-match (the tab hidden) saves the record
// and the game goes on after it; paused with its button, the match then draws nothing, also when
// frames come slowly, and its frame stays on the canvas; its frames run only as its routines come due,
// and RESUME, tapped on the still page, plays on. Prints figures (load and first-frame times,
// the frames a paused match drew) and "N passed, N failed".
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const buildDir = path.resolve(process.argv[2] || 'build/web');
const shotsDir = process.argv[3] ? path.resolve(process.argv[3]) : null;
const repo = path.resolve(__dirname, '..', '..');
const LANDSCAPE = {width: 844, height: 390, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const PORTRAIT = {width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true};
const DATA_DIR = '/home/web_user/.local/share/tagfield';

const results = [];
function check(name, ok, detail) {
  results.push({name, ok});
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Waits for `test` over `gameSeconds` of the game's own time. A slow machine draws few frames a
// second and each frame's time is capped, so game time falls behind the clock: what runs on game time
// (an advert, figures braking) is waited for in it, and the wait fails early only when the game stands
// still for `stallMs` of the clock.
async function untilInGameTime(game, what, test, gameSeconds, stallMs = 30000) {
  let first = await game.gameTime(), last = first, movedAt = Date.now();
  for (;;) {
    const value = await test();
    if (value) return value;
    const t = await game.gameTime();
    if (first === null) first = t;
    if (t !== last) [last, movedAt] = [t, Date.now()];
    if (first !== null && t - first > gameSeconds) throw new Error(`timed out waiting for ${what} (${gameSeconds} s of game time)`);
    if (Date.now() - movedAt > stallMs) throw new Error(`timed out waiting for ${what} (the game's time stood still)`);
    await sleep(100);
  }
}

// The page's server: web/serve.py on a free port.
function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repo, 'web', 'serve.py'), buildDir, '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve({server, url: `http://127.0.0.1:${m[1]}/`});
    });
    server.on('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
  });
}

// Distinct colours in a PNG screenshot (8-bit RGB or RGBA, not interlaced), sampled on a grid.
function distinctColours(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < png.length) {
    const len = png.readUInt32BE(pos), type = png.toString('ascii', pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  const colours = new Set();
  for (let y = 0; y < height; y += 4)
    for (let x = 0; x < width; x += 4) {
      const i = x * channels;
      colours.add((rows[y][i] << 16) | (rows[y][i + 1] << 8) | rows[y][i + 2]);
    }
  return colours.size;
}

class Game {
  constructor(page) { this.page = page; this.touchId = 1; }
  async frames() { return this.page.evaluate(() => (window.Module && Module.tagfieldFrames) || 0); }
  async drawnFrames() { return this.page.evaluate(() => (window.Module && Module.tagfieldDrawnFrames) || 0); }
  async started(timeoutMs = 60000) {
    const before = Date.now();
    await until('the first frame', async () => (await this.frames()) > 0, timeoutMs);
    return Date.now() - before;
  }
  async target(name) { return this.page.evaluate((n) => Module.tagfieldTarget(n), name); }
  async touch(type, points) {
    await this.page._client().send('Input.dispatchTouchEvent', {type, touchPoints: points});
  }
  // A tap on a named target, as a finger: down, a few frames, up.
  async tap(name, timeoutMs = 20000) {
    const p = await until(`"${name}" on screen`, () => this.target(name), timeoutMs);
    const id = this.touchId++;
    await this.touch('touchStart', [{x: p.x, y: p.y, id}]);
    await sleep(120);
    await this.touch('touchEnd', []);
    await sleep(300);
  }
  async drag(from, to, ms) {
    const id = this.touchId++, steps = Math.max(2, Math.round(ms / 50));
    await this.touch('touchStart', [{x: from.x, y: from.y, id}]);
    for (let i = 1; i <= steps; ++i) {
      await sleep(ms / steps);
      await this.touch('touchMove', [{x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps, id}]);
    }
    await this.touch('touchEnd', []);
  }
  // The last trace line the game wrote (the page runs with --trace when its address has ?trace).
  async trace() {
    return this.page.evaluate(() => {
      try {
        const lines = Module.FS.readFile('/tmp/trace.jsonl', {encoding: 'utf8'}).trim().split('\n');
        return JSON.parse(lines[lines.length - 1]);
      } catch (e) {
        return null;
      }
    });
  }
  // The game's time from the trace (a line every half second of it), or null before the first line.
  async gameTime() {
    const line = await this.trace();
    return line ? line.t : null;
  }
  // The match's phase from the trace ("running", "paused", "lost", ...), or undefined.
  async match() {
    return ((await this.trace()) || {}).match;
  }
  // A file of the player's data folder (the one kept in IndexedDB), as text, or null.
  async dataFile(name) {
    return this.page.evaluate((p) => {
      try { return Module.FS.readFile(p, {encoding: 'utf8'}); } catch (e) { return null; }
    }, DATA_DIR + '/' + name);
  }
}

function playerOf(line) {
  return line && line.participants ? line.participants.find((p) => p.player) : null;
}

async function main() {
  const {server, url} = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tagfield-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  // Chromium refuses to run as root inside its sandbox; elsewhere the sandbox stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args, userDataDir: profile});
  const errors = [];
  let offline = false;  // while the network is cut, failed requests are expected
  try {
    const page = await browser.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error' && !(offline && /ERR_INTERNET_DISCONNECTED/.test(m.text()))) errors.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(String(e && e.stack || e)));
    await page.setViewport(LANDSCAPE);
    const game = new Game(page);

    // First visit: load, first frame.
    const t0 = Date.now();
    await page.goto(url + 'index.html?trace');
    await game.started();
    const firstFrame = await page.evaluate(() => {
      const mark = performance.getEntriesByName('tagfield-first-frame')[0];
      return mark ? Math.round(mark.startTime) : null;
    });
    console.log(`figure: navigation to first frame ${firstFrame} ms (cold), test wall ${Date.now() - t0} ms`);

    // The name, typed through the page's hidden input as a phone keyboard would.
    await game.tap('InputPlayerNameText');
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    check('the name field focuses the hidden input', focused === 'tagfield-text', focused);
    await page.keyboard.type('Ada Web');
    await sleep(300);
    await game.tap('SubmitButt');
    await sleep(500);
    const prefs = await until('the preferences', () => game.dataFile('prefs.json'), 10000).catch(() => '');
    check('the typed name is saved', prefs.includes('"Ada Web"'), prefs);

    // An advert's coins, then a reload: the coins are still there.
    const coinsBefore = (await until('a trace line', () => game.trace(), 10000)).coins;
    await game.tap('CoinsMenuButton');
    await game.tap('WatchAdButt');
    await untilInGameTime(game, 'the advert to end', () => game.target('CloseAdvertButt'), 120);
    await game.tap('CloseAdvertButt');
    const paid = await untilInGameTime(game, 'coins paid', async () => {
      const line = await game.trace();
      return line && line.coins > coinsBefore ? line.coins : 0;
    }, 5).catch(() => 0);
    check('the advert pays coins', paid > coinsBefore, `${coinsBefore} → ${paid}`);
    await sleep(1500);  // the copy to IndexedDB runs after the save
    const t1 = Date.now();
    await page.reload();
    await game.started();
    console.log(`figure: reload to first frame ${Date.now() - t1} ms`);
    const afterReload = await until('a trace line', () => game.trace(), 10000);
    check('the coins survive a reload', afterReload.coins === paid, `${afterReload.coins} (paid ${paid})`);

    // Offline: once the service worker holds the files, a reload with no network still starts.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await until('the offline copy', () => page.evaluate(async () => {
      const keys = await caches.keys();
      for (const k of keys) if ((await (await caches.open(k)).keys()).length >= 8) return true;
      return false;
    }), 20000);
    offline = true;
    await page.setOfflineMode(true);
    await page.reload();
    const startedOffline = await game.started(30000).then(() => true, () => false);
    check('with the network off a reload still starts the game', startedOffline);
    await page.setOfflineMode(false);
    offline = false;

    // Level 1 by touch: PLAY, the touch steering, PLAY on the start panel; then a drag steers.
    await game.tap('PlayButt');
    await game.tap('TouchControlButt').catch(() => {});  // offered on level 1
    await game.tap('PlayButt');
    await untilInGameTime(game, 'the match to run', async () => (await game.match()) === 'running', 20);
    // The HUD stays on screen whichever way the phone is held.
    for (const [name, viewport] of [['landscape', LANDSCAPE], ['portrait', PORTRAIT]]) {
      await page.setViewport(viewport);
      await sleep(800);
      const missing = [];
      for (const target of ['PauseButton', 'NormalModeTimer', 'RightBoostButt']) {
        const p = await game.target(target);
        if (!p || p.x < 0 || p.y < 0 || p.x > viewport.width || p.y > viewport.height) missing.push(target);
      }
      check(`the HUD is on screen in ${name}`, missing.length === 0, missing.join(', '));
      if (shotsDir) fs.writeFileSync(path.join(shotsDir, name + '.png'), await page.screenshot({type: 'png'}));
    }
    await page.setViewport(LANDSCAPE);
    await sleep(500);

    const start = playerOf(await game.trace());
    const mid = {x: LANDSCAPE.width / 2, y: LANDSCAPE.height / 2};
    await game.drag(mid, {x: mid.x + 150, y: mid.y - 40}, 1500);
    const shot = await page.screenshot({type: 'png'});
    await sleep(600);
    const moved = playerOf(await game.trace());
    const distance = start && moved ? Math.hypot(moved.x - start.x, moved.z - start.z) : 0;
    check('touch steering moves the player', distance > 1, `${distance.toFixed(2)} m`);
    const colours = distinctColours(shot);
    check('a mid-match frame is neither blank nor one colour', colours > 50, `${colours} colours`);
    if (shotsDir) fs.writeFileSync(path.join(shotsDir, 'mid-match.png'), shot);

    // The tab goes to the background mid-match and comes back: the pause saves the record from the
    // page's event while the main loop waits between frames, and the frames go on afterwards.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
      Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const savedAt = () => page.evaluate((p) => {
      try { return Module.FS.stat(p).mtime.getTime(); } catch (e) { return 0; }
    }, DATA_DIR + '/PlayerDetails.dat');
    const savedBefore = await savedAt();
    await sleep(50);
    await setHidden(true);
    const savedOnPause = await until('the save on pause', async () => ((await savedAt()) > savedBefore), 5000)
      .catch(() => false);
    await setHidden(false);
    const framesBack = await game.frames();
    const goesOn = await until('frames after the pause', async () => (await game.frames()) > framesBack + 10, 30000)
      .catch(() => false);
    check('a pause mid-match saves the record and the game goes on', savedOnPause && goesOn,
        `saved ${savedOnPause ? 'yes' : 'no'}, frames after ${goesOn ? 'yes' : 'no'}`);
    // Paused with its button, the match stands still behind the panel: once the figures have braked,
    // the page draws nothing while its frames go on, with the page's animation frames at their own rate
    // and as slow as a busy phone's (each held up 150 ms: about 6 a second, each of them several physics
    // steps long), and the canvas still shows the last frame drawn. The player stands where the steering left it,
    // and now and then a chaser catches it before the pause: then the level is played again from the
    // defeat menu and paused as soon as it runs. A tap the match does not take is a failure.
    let pauseTaken = true;
    for (let attempt = 1; ; ++attempt) {
      await game.tap('PauseButton');
      const phase = await untilInGameTime(game, 'the pause', async () => {
        const m = await game.match();
        return m !== 'running' && m;
      }, 2).catch(() => 'running');
      if (phase !== 'lost' || attempt === 3) {
        pauseTaken = phase === 'paused';
        break;
      }
      console.log(`figure: the player was caught before the pause (attempt ${attempt}); the level again`);
      await game.tap('ReplayButt', 120000);  // the defeat menu comes 5 s of game time after the catch
      await game.tap('TouchControlButt').catch(() => {});
      await game.tap('PlayButt');
      await untilInGameTime(game, 'the match to run again', async () => (await game.match()) === 'running', 20);
    }
    const drawnIn = async (ms) => {
      const work = async () => (await page.metrics()).TaskDuration;  // the page's main thread, in seconds
      const [frames, drawn, worked] = [await game.frames(), await game.drawnFrames(), await work()];
      await sleep(ms);
      return {drawn: (await game.drawnFrames()) - drawn, frames: (await game.frames()) - frames,
        workMsPerS: ((await work()) - worked) * 1000 / (ms / 1000)};
    };
    const [pausedAt, pausedGameTime] = [Date.now(), await game.gameTime()];
    const still = await untilInGameTime(game, 'the paused match to stand still', async () => {
      const second = await drawnIn(1000);
      return second.drawn === 0 && second.frames > 5;
    }, 10).catch(() => false);
    const phase = await game.match();
    console.log(`figure: the paused match stood still ${((Date.now() - pausedAt) / 1000).toFixed(1)} s after the tap ` +
        `(${((await game.gameTime()) - pausedGameTime).toFixed(1)} s of game time${still ? '' : ', or did not'})`);
    const before = (await game.trace()) || {};
    const atRate = await drawnIn(3000);
    await page.evaluate(() => {
      window.tagfieldSlowFrames = true;
      const holdUp = () => {
        if (!window.tagfieldSlowFrames) return;
        for (const end = performance.now() + 150; performance.now() < end;) {}
        requestAnimationFrame(holdUp);
      };
      requestAnimationFrame(holdUp);
    });
    await sleep(500);
    const slow = await drawnIn(3000);
    await page.evaluate(() => { window.tagfieldSlowFrames = false; });
    console.log(`figure: paused match drew ${atRate.drawn} of ${atRate.frames} frames in 3 s, ` +
        `${slow.drawn} of ${slow.frames} with slow frames; the page worked ${atRate.workMsPerS.toFixed(1)} ms a second`);
    const pausedColours = distinctColours(await page.screenshot({type: 'png'}));
    // Who moved while the match was paused, from the trace: where to look when the page drew.
    const after = (await game.trace()) || {};
    const movers = (after.participants || []).filter((p) => {
      const q = (before.participants || []).find((b) => b.seq === p.seq);
      return !q || q.x !== p.x || q.z !== p.z || q.anim !== p.anim;
    }).map((p) => `${p.name} ${p.anim} (${p.x}, ${p.z})`);
    if (movers.length) console.log(`figure: moved while paused: ${movers.join('; ')}`);
    check('a paused match draws nothing, also with slow frames, and still shows its frame',
        pauseTaken && phase === 'paused' && atRate.drawn === 0 && slow.drawn === 0 && atRate.frames > 5 && slow.frames > 2 &&
            pausedColours > 50,
        `match ${phase}; drew ${atRate.drawn} of ${atRate.frames}, slow ${slow.drawn} of ${slow.frames}; ` +
            `${pausedColours} colours`);
    // A still page runs a frame only as a routine comes due (a paused match's come about every 0.1 s,
    // the shortest idle wait), not on every animation frame; a touch ends the wait, and RESUME on the
    // still page plays on: the match runs and draws again.
    check('a paused match runs its frames as its routines come due', atRate.frames <= 45,
        `${atRate.frames} frames in 3 s`);
    const drawnBeforeResume = await game.drawnFrames();
    await game.tap('CloseButt');
    const resumed = await untilInGameTime(game, 'the match to play on', async () =>
      (await game.match()) === 'running' && (await game.drawnFrames()) - drawnBeforeResume > 5, 3).catch(() => false);
    check('RESUME on the still page plays on', resumed,
        `match ${await game.match()}; drew ${(await game.drawnFrames()) - drawnBeforeResume} frames`);
    const memory = await page.evaluate(() => Module.tagfieldMemoryBytes());
    console.log(`figure: wasm memory ${(memory / 2 ** 20).toFixed(1)} MB in a level 1 match`);
  } catch (e) {
    check('the test ran to its end', false, e.message);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check('no console error', errors.length === 0, errors.slice(0, 3).join(' | '));
  const failed = results.filter((r) => !r.ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
