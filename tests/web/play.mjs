// The browser test: plays the built page in Debian's chromium, headless, the way a phone player
// would (touch taps and drags, the game's own letter keyboard), then reloads the page and
// restarts the browser to see the progress kept, and opens the page where the browser keeps
// no storage to see the game play on from memory. Screenshots go to BUILD_DIR/web-test.
//
//   node tests/web/play.mjs BUILD_DIR      (make web-test; BUILD_DIR/page is the page)
//
// The game answers questions about itself through the page (engine/script/StateProbe.h): the
// state dump, and where a control or a board cell is on the screen. Everything a player does
// goes through the browser's own touch and key events.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const buildDir = process.argv[2] || 'build-web';
const pageDir = join(buildDir, 'page');
const shotDir = join(buildDir, 'web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone held upright: 390 x 844 CSS pixels at three device pixels each.
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let passed = 0;
let failed = 0;
function check(what, ok, seen) {
  if (ok) {
    passed++;
    console.log(`ok - ${what}`);
  } else {
    failed++;
    console.log(`FAIL - ${what}${seen === undefined ? '' : ` (seen ${JSON.stringify(seen)})`}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the page's server --------------------------------------------------------------------
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['web/serve.py', pageDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py stopped (${code}) before giving an address`)));
  });
}

// ---- the browser ----------------------------------------------------------------------------
async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: [
      '--no-sandbox', // CI runs as root
      '--enable-unsafe-swiftshader', // WebGL on the CPU: this machine has no GPU
      '--use-angle=swiftshader',
      '--autoplay-policy=user-gesture-required', // as on a phone: no sound before a touch
      '--no-first-run',
      '--no-default-browser-check',
    ],
  });
}

// A page with its console kept: the game's log lines arrive there too.
async function openPage(browser, url, { withoutStorage = false } = {}) {
  const page = await browser.newPage();
  const consoleLines = [];
  page.on('console', (m) => consoleLines.push(m.text()));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
  if (withoutStorage) {
    // A browser that keeps nothing for the page (storage off, some private windows).
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined });
    });
  }
  await page.setViewport(phone);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('lexidrop-first-frame').length > 0, {
    timeout: 30000,
  });
  return { page, consoleLines };
}

async function firstFrameMs(page) {
  return page.evaluate(() => Math.round(performance.getEntriesByName('lexidrop-first-frame')[0].startTime));
}

async function ask(page, question) {
  const answer = await page.evaluate((q) => Module.ccall('lexidrop_inspect', 'string', ['string'], [q]), question);
  return JSON.parse(answer);
}

// The dump drains its sounds and log lines; they are kept here for later checks.
const heard = { sounds: [], log: [] };
async function dump(page) {
  const d = await ask(page, 'dump');
  heard.sounds.push(...(d.sounds || []));
  heard.log.push(...(d.log || []));
  return d;
}

async function waitFor(page, what, test, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  let d;
  for (;;) {
    d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > until) {
      check(what, false, summary(d));
      throw new Error(`gave up waiting: ${what}`);
    }
    await sleep(50);
  }
}

function summary(d) {
  return {
    scene: d.scene, shown: d.ui && d.ui.shown, board: d.board && d.board.currentState, word: d.word,
    keyboard: d.keyboard && d.keyboard.shown, log: d.log,
  };
}

// Screen pixels of the game's screen to the page's CSS pixels.
async function toPage(page, px) {
  return page.evaluate(({ x, y }) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (x * r.width) / c.width, y: r.top + (y * r.height) / c.height };
  }, px);
}

async function where(page, name) {
  const px = await ask(page, `where ${name}`);
  if (!px) throw new Error(`${name} is not on the screen`);
  return toPage(page, px);
}

async function tap(page, name) {
  const at = await where(page, name);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(60); // a few animation frames
}

async function shot(page, name) {
  await page.screenshot({ path: join(shotDir, `${name}.png`) });
}

// ---- the board ------------------------------------------------------------------------------
const kOrdinaryKinds = 81; // game/data/GemType.h: kinds below this match by identity

function cellKind(d, x, y) {
  const b = d.board;
  if (x < 0 || y < 0 || x >= b.width || y >= b.height) return null;
  if (b.blank && b.blank[x] && b.blank[x][y]) return null;
  const k = b.cells[x][y];
  return k === null || k === undefined || k >= kOrdinaryKinds ? null : k;
}

// Swaps that line up three of a kind, found the plain way.
function findSwaps(d) {
  const b = d.board;
  const movable = (x, y) => cellKind(d, x, y) !== null && !(b.lock && b.lock[x] && b.lock[x][y]);
  const lines = (grid, x, y) => {
    const k = grid(x, y);
    if (k === null) return false;
    const run = (dx, dy) => {
      let n = 0;
      for (let i = 1; grid(x + dx * i, y + dy * i) === k; i++) n++;
      return n;
    };
    return run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2;
  };
  const found = [];
  for (let x = 0; x < b.width; x++)
    for (let y = 0; y < b.height; y++)
      for (const [dx, dy, dir] of [[1, 0, 'right'], [0, 1, 'up']]) {
        const x2 = x + dx, y2 = y + dy;
        if (!movable(x, y) || !movable(x2, y2) || cellKind(d, x, y) === cellKind(d, x2, y2)) continue;
        const grid = (cx, cy) => {
          if (cx === x && cy === y) return cellKind(d, x2, y2);
          if (cx === x2 && cy === y2) return cellKind(d, x, y);
          return cellKind(d, cx, cy);
        };
        if (lines(grid, x, y) || lines(grid, x2, y2)) found.push({ x, y, x2, y2, dir });
      }
  return found;
}

// The board at rest and taking moves with the same gems over a few frames. A chain of refills
// on a small board can run for ten seconds and more, so the wait is generous.
async function settled(page) {
  let last = '', calm = 0, d;
  for (const until = Date.now() + 40000; Date.now() < until && calm < 4; await sleep(60)) {
    d = await dump(page);
    const now = JSON.stringify(d.board.cells);
    calm = d.board.currentState === 'move' && d.board.atRest !== false && now === last ? calm + 1 : 0;
    last = now;
  }
  if (calm < 4) throw new Error('the board never settled');
  return d;
}

async function dragCell(page, from, to) {
  const a = await toPage(page, await ask(page, `point Board ${from.x} ${from.y}`));
  const b = await toPage(page, await ask(page, `point Board ${to.x} ${to.y}`));
  await page.touchscreen.touchStart(a.x, a.y);
  await sleep(50);
  for (let i = 1; i <= 4; i++) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 4, a.y + ((b.y - a.y) * i) / 4);
    await sleep(20);
  }
  await page.touchscreen.touchEnd();
}

// ---- the whole test -----------------------------------------------------------------------
async function main() {
  statSync(join(pageDir, 'index.html')); // a clear error when the page was never built
  mkdirSync(shotDir, { recursive: true });
  const { server, url } = await startServer();
  const profile = mkdtempSync(join(tmpdir(), 'lexidrop-chromium-'));
  const bareProfile = mkdtempSync(join(tmpdir(), 'lexidrop-chromium-'));
  let browser;
  try {
    browser = await launch(profile);
    let { page, consoleLines } = await openPage(browser, url);

    // What a phone downloads, and how soon the game shows.
    const figures = await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      const files = performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.encodedBodySize]);
      return {
        firstFrameMs: Math.round(performance.getEntriesByName('lexidrop-first-frame')[0].startTime),
        bytes: nav.encodedBodySize + files.reduce((n, [, size]) => n + size, 0),
        files,
      };
    });
    console.log(`page: ${(figures.bytes / 1e6).toFixed(2)} MB (${figures.files.map(([n, s]) => `${n} ${(s / 1e6).toFixed(2)} MB`).join(', ')}); first frame ${figures.firstFrameMs} ms after navigation`);
    const firstFrames = [figures.firstFrameMs];

    // The canvas fills the phone's screen with a pixel for each of its device pixels.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: devicePixelRatio };
    });
    check('the canvas fills the screen at the device pixel ratio',
      canvas.cssW === phone.width && canvas.cssH === phone.height &&
      canvas.w === phone.width * phone.deviceScaleFactor && canvas.h === phone.height * phone.deviceScaleFactor, canvas);
    const screen = await ask(page, 'screen');
    check('the game draws at the canvas size', screen.width === canvas.w && screen.height === canvas.h, screen);

    let d = await waitFor(page, 'the main menu is up', (x) => x.scene === 'Main');
    check('the main menu is up', d.scene === 'Main', d.scene);
    check('a fresh browser starts from first-run defaults', d.prefs.Diamond === 0 && !(d.prefs.Lastlevel > 0), d.prefs);
    check('a first visit shows the terms', d.privacy && d.privacy.termsShown === true, d.privacy);
    await shot(page, '01-main');

    // Nothing is drawn while nothing changes: the page's animation frames keep coming, but the
    // canvas is only drawn again when the picture differs.
    const idle = await page.evaluate(async () => {
      const gl = document.getElementById('canvas').getContext('webgl');
      let draws = 0;
      const real = gl.drawElements.bind(gl), realArrays = gl.drawArrays.bind(gl);
      gl.drawElements = (...a) => { draws++; return real(...a); };
      gl.drawArrays = (...a) => { draws++; return realArrays(...a); };
      let frames = 0;
      const count = () => { frames++; if (frames < 60) requestAnimationFrame(count); };
      await new Promise((done) => { requestAnimationFrame(count); setTimeout(done, 1200); });
      gl.drawElements = real;
      gl.drawArrays = realArrays;
      return { draws, frames };
    });
    console.log(`main menu, untouched: ${idle.draws} draw calls in ${idle.frames} animation frames`);

    // A phone keeps the page's sound suspended until the first touch. Headless chromium lets
    // it run at once, so the test suspends it as a phone would.
    const audioBefore = await page.evaluate(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return 'no audio context';
      await ctx.suspend();
      return ctx.state;
    });
    await tap(page, 'termsCloseButton');
    const audioAfter = await page.evaluate(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      for (let i = 0; i < 40 && ctx && ctx.state !== 'running'; i++) await new Promise((r) => setTimeout(r, 25));
      return ctx && ctx.state;
    });
    check('suspended sound starts with the first touch', audioBefore === 'suspended' && audioAfter === 'running',
      { before: audioBefore, after: audioAfter });
    d = await waitFor(page, 'a tap accepts the terms', (x) => !x.privacy.termsShown);
    check('a tap accepts the terms', d.prefs.policy === 1, d.prefs);

    // In Turkish, so that the keyboard has to offer Ç Ğ I İ Ö Ş Ü as keys of their own.
    await tap(page, 'languageButton');
    d = await waitFor(page, 'the language button switches to Turkish', (x) => x.prefs.Language === 'Tr');
    check('the language button switches to Turkish', true);
    await shot(page, '02-main-turkish');
    await tap(page, 'mainStartButton');
    d = await waitFor(page, 'the start button opens the level map',
      (x) => x.scene === 'LevelMap' && x.levelMap && x.levelMap.layout !== 'none');
    await sleep(300); // the map scrolls to the level to play
    check('the start button opens the level map', true);
    await shot(page, '03-level-map');
    await tap(page, 'mapButton1');
    d = await waitFor(page, 'a tap on level 1 opens it', (x) => x.scene === 'Game' && x.ui.shown.includes('startGamePanel'));
    check('a tap on level 1 opens it', true);
    await shot(page, '04-level-start');
    await tap(page, 'startButton');
    d = await waitFor(page, 'the round starts', (x) => x.board && x.board.currentState === 'move' && !x.ui.shown.includes('startGamePanel'));
    check('the start button starts the round', true);
    // Level 1 opens with the first-level guide; this player skips it.
    d = await waitFor(page, 'the first-level guide comes up', (x) => x.guide && x.guide.step === 0, 8000);
    await shot(page, '05-guide');
    await tap(page, 'guideSkipButton');
    d = await waitFor(page, 'a tap skips the guide', (x) => x.guide.done && x.guide.step === null, 3000);
    check('the first-level guide comes up, and a tap skips it', d.prefs.GuideDone === 1, d.prefs);
    const question = d.word.question;

    // A finger drag swaps two gems; three in a row break. The board may still be dealing, or
    // this test's idea of a match may miss a rule of the board's: the next candidate is tried.
    const swaps = findSwaps(d);
    check('the board offers a swap that lines up three', swaps.length > 0, d.board.cells);
    let swapped = null;
    for (const swap of swaps.slice(0, 4)) {
      d = await dump(page);
      const before = JSON.stringify(d.board.cells);
      heard.sounds.length = 0;
      await dragCell(page, { x: swap.x, y: swap.y }, { x: swap.x2, y: swap.y2 });
      const until = Date.now() + 4000;
      while (Date.now() < until) {
        d = await dump(page);
        if (JSON.stringify(d.board.cells) !== before && d.board.currentState === 'move') break;
        await sleep(50);
      }
      if (JSON.stringify(d.board.cells) !== before) {
        swapped = swap;
        break;
      }
      console.log(`note: the drag of ${swap.x},${swap.y} ${swap.dir} changed nothing on ${before}`);
    }
    check(`a finger drag swaps two gems and the three break${swapped ? ` (${swapped.x},${swapped.y} ${swapped.dir})` : ''}`,
      swapped !== null && heard.sounds.length > 0, heard.sounds);
    // A tap picks a joker, a tap on a gem uses it (once the swap's cascade is over).
    d = await settled(page);
    const bombs = d.prefs.Bomb;
    await tap(page, 'objDinamit');
    d = await waitFor(page, 'a tap picks the dynamite joker', (x) => x.jokers.currentJokerType === 'dinamit', 3000);
    const cell = await toPage(page, await ask(page, 'point Board 2 2'));
    await page.touchscreen.tap(cell.x, cell.y);
    d = await waitFor(page, 'a tap on a gem uses it', (x) => x.jokers.currentJokerType !== 'dinamit', 3000);
    check('a tap picks a joker and a tap on a gem uses it', d.prefs.Bomb === bombs - 1, { before: bombs, after: d.prefs.Bomb });
    await settled(page);

    const scroll = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
    check('the page itself neither scrolls nor zooms under the game', scroll.x === 0 && scroll.y === 0 && scroll.zoom === 1, scroll);
    await shot(page, '06-after-swap');

    // The answer, typed on the game's own keyboard.
    await tap(page, 'answerField');
    d = await waitFor(page, 'the letter keyboard comes up with the answer field', (x) => x.keyboard && x.keyboard.shown);
    check('the letter keyboard comes up with the answer field', true);
    const turkishKeys = ['Ç', 'Ğ', 'I', 'İ', 'Ö', 'Ş', 'Ü'];
    check('its keys are the Turkish alphabet, Ç Ğ I İ Ö Ş Ü as keys of their own',
      turkishKeys.every((k) => d.keyboard.letters.includes(k)) && !d.keyboard.letters.includes('Q'), d.keyboard.letters);
    // A hardware key still types, and the keyboard's delete takes it back.
    await page.keyboard.type('q');
    d = await waitFor(page, 'a hardware key types into the field', (x) => x.word.input === 'Q', 3000);
    await tap(page, 'keyDelete');
    d = await waitFor(page, 'the delete key takes the letter back', (x) => x.word.input === '', 3000);
    check('a hardware key types beside it, and its delete key takes the letter back', true);
    for (const letter of Array.from(question.normalize('NFC'))) await tap(page, `key${letter}`);
    d = await waitFor(page, `the keys type ${question}`, (x) => x.word.input === question, 3000);
    check(`the keys type the hidden word ${question}`, true);
    await shot(page, '07-typed');
    await tap(page, 'keySubmit');
    d = await waitFor(page, 'the submit key answers and the level is complete',
      (x) => x.round.isLevelCompleted && x.ui.shown.includes('roundCompleted'), 5000);
    check('the submit key answers: level complete, result panel up', true);
    check('the keyboard goes away with the solved word', !d.keyboard.shown);
    await sleep(1500); // the result's stars pop in
    await shot(page, '08-result');
    d = await dump(page);
    const progress = { Lastlevel: d.prefs.Lastlevel, score: d.prefs['0_Score'], Diamond: d.prefs.Diamond };
    check('the progress is saved', progress.Lastlevel === 1 && progress.score > 0, progress);
    // Saved data reaches the browser's storage a moment after each write.
    await page.waitForFunction(() => !Module.lexidropSave.busy, { timeout: 5000 });

    // Rotation: the game takes the new shape, and the old one back.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await sleep(300);
    const turned = await ask(page, 'screen');
    await shot(page, '09-rotated');
    await page.setViewport(phone);
    await sleep(300);
    const back = await ask(page, 'screen');
    check('a rotation resizes the game, and turning back restores it',
      turned.height === phone.width * 3 && turned.width < turned.height && back.width === canvas.w && back.height === canvas.h,
      { turned, back });

    // Closing the tab and coming back: a reload, then a browser started afresh on its profile.
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => performance.getEntriesByName('lexidrop-first-frame').length > 0, { timeout: 30000 });
    firstFrames.push(await firstFrameMs(page));
    d = await waitFor(page, 'the game comes back after a reload', (x) => x.scene === 'Main');
    check('a reload keeps the progress', d.prefs.Lastlevel === 1 && d.prefs['0_Score'] === progress.score &&
      d.prefs.Diamond === progress.Diamond && d.prefs.Language === 'Tr' && d.prefs.GuideDone === 1, d.prefs);
    check('the terms are not asked again', !d.privacy.termsShown, d.privacy);
    // And the player sees it: level 1 passed on the map, level 2 the one to play.
    await tap(page, 'mainStartButton');
    d = await waitFor(page, 'the level map opens after the reload',
      (x) => x.scene === 'LevelMap' && x.levelMap && x.levelMap.layout !== 'none');
    const first = d.levelMap.map && d.levelMap.map[0];
    check('the map shows level 1 passed with its stars, and level 2 to play',
      first && first.passed && first.stars > 0 && d.levelMap.activeButton === 2, { first, active: d.levelMap && d.levelMap.activeButton });
    await shot(page, '10-reloaded-map');
    // The map scrolls under a finger.
    const before = await ask(page, 'where mapButton1');
    const { width, height } = phone;
    await page.touchscreen.touchStart(width / 2, height * 0.35);
    for (let i = 1; i <= 8; i++) {
      await page.touchscreen.touchMove(width / 2, height * (0.35 + (0.3 * i) / 8));
      await sleep(16);
    }
    await page.touchscreen.touchEnd();
    await sleep(400);
    const after = await ask(page, 'where mapButton1');
    check('the map scrolls under a finger', before && (!after || Math.abs(after.y - before.y) > 100), { before, after });
    await browser.close();
    browser = await launch(profile);
    ({ page, consoleLines } = await openPage(browser, url));
    firstFrames.push(await firstFrameMs(page));
    // The page loads three times here; other work on the machine slows some of them, so the
    // best of the three is the page's own time.
    console.log(`first frames: ${firstFrames.join(', ')} ms after navigation`);
    // Speed is measured and reported, not judged here: a loaded CI machine must not fail the
    // game for being slow. The figure for the README comes from this line.
    if (Math.min(...firstFrames) >= 2000) console.log(`note: the first frame came after ${Math.min(...firstFrames)} ms (goal: under 2000 ms)`);
    d = await waitFor(page, 'the game comes back in a new browser', (x) => x.scene === 'Main');
    check('a closed and reopened browser keeps the progress', d.prefs.Lastlevel === 1 && d.prefs['0_Score'] === progress.score, d.prefs);
    // Neither the saved data nor the journal beside it in the same file (a second connection)
    // had any trouble: no lock waits, nothing kept in memory only.
    const trouble = heard.log.filter((l) => /saved data|journal|memory only|locked|busy/i.test(l));
    check('no storage trouble was reported on the way', trouble.length === 0, trouble);
    await browser.close();

    // A browser that keeps nothing: one message, and the game plays on from memory.
    browser = await launch(bareProfile);
    ({ page, consoleLines } = await openPage(browser, url, { withoutStorage: true }));
    heard.log.length = 0;
    d = await waitFor(page, 'the game starts without storage', (x) => x.scene === 'Main');
    const messages = heard.log.filter((l) => /saved data/.test(l));
    check('without storage the game says so once and starts', messages.length === 1 && /in memory only/.test(messages[0]), messages);
    await tap(page, 'termsCloseButton');
    await tap(page, 'mainStartButton');
    d = await waitFor(page, 'it plays on from memory', (x) => x.scene === 'LevelMap');
    check('it plays on from memory', d.prefs.policy === 1 && !(d.prefs.Lastlevel > 0), d.prefs);
    const errors = consoleLines.filter((l) => /pageerror|Aborted/.test(l));
    check('the page raised no script errors', errors.length === 0, errors);
  } catch (e) {
    check(`the test ran to its end: ${e.message}`, false);
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.kill();
    for (const dir of [profile, bareProfile]) rmSync(dir, { recursive: true, force: true });
  }
  console.log(`screenshots: ${shotDir}`);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
