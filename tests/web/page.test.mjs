// The web page in the system's headless Chromium, driven by playwright-core (no browser of
// its own): one run of the page through what a player meets. It loads to the tap-to-start
// screen; a click starts the level; level 1's winning replay plays through the same scripted
// input as `velmora run --script` and wins on the same frame; the saved level survives a
// reload; a phone's touch screen in portrait shows the level framed, starts it (and its sound) with
// a tap and shoots with a drag, and the canvas follows a turn to landscape at the device's pixel ratio;
// nothing logs an error. It prints the download size, the start time and the in-page frame benchmark (with
// the native one beside it when a release build is there).
//   VELMORA_WEB_SITE   the built site (default build/web/site)
//   VELMORA_CHROMIUM   the browser (default: chromium on PATH)
//   VELMORA_NATIVE_BENCH  the native benchmark program (default build/release/velmora_bench)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const source = path.resolve(here, '..', '..');
const site = path.resolve(process.env.VELMORA_WEB_SITE ?? path.join(source, 'build', 'web', 'site'));
const nativeBench = process.env.VELMORA_NATIVE_BENCH ?? path.join(source, 'build', 'release', 'velmora_bench');
const nativeGame = path.join(path.dirname(nativeBench), 'velmora');
const replayFile = path.join(source, 'assets', 'replays', 'level_01.win.json');
const replay = JSON.parse(readFileSync(replayFile, 'utf8'));

// The states of the headless run of the same replay, when the native game is built.
function headlessStates() {
  if (!existsSync(nativeGame)) return null;
  const dir = mkdtempSync(path.join(tmpdir(), 'velmora-web-test-'));
  try {
    const run = spawnSync(nativeGame, ['run', '--headless', '--script', replayFile, '--data-dir', path.join(dir, 'data'),
                                       '--report', path.join(dir, 'report.json')], { encoding: 'utf8', timeout: 120000 });
    if (run.status !== 0) return null;
    return JSON.parse(readFileSync(path.join(dir, 'report.json'), 'utf8')).states;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function findChromium() {
  if (process.env.VELMORA_CHROMIUM) return process.env.VELMORA_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

// The project's static server on a free port of this machine only.
async function serve() {
  const server = spawn(process.execPath, [path.join(source, 'web', 'serve.mjs'), site, '--port', '0', '--host', '127.0.0.1'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /open (http:\/\/\S+?)\/velmora\.html/.exec(text);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${text}`)));
  });
  return { url, stop: () => server.kill() };
}

// Errors the page raised or logged, kept per page and checked at the end.
function watch(page, errors) {
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console: ${m.text()}`); });
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
}

const seen = (page, event, timeout = 30000) =>
  page.waitForFunction((e) => velmoraPage.seen(e) || velmoraPage.seen('failed'), event, { timeout })
    .then(() => page.evaluate((e) => velmoraPage.seen('failed') ?? velmoraPage.seen(e), event));
const report = (page) => page.evaluate(() => velmoraPage.report());
const untilState = (page, state, timeout = 30000) =>
  page.waitForFunction((s) => velmoraPage.report().states.some((x) => x.state === s), state, { timeout, polling: 100 });

// The princess's dress (pink) in the picture: her rows, her share of the height, and the
// colours right above her and at the bottom edge (sky, ground); the picture as the page shows it.
async function probeFraming(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const { data: px, width: w, height: h } = g.getImageData(0, 0, image.width, image.height);
    const at = (x, y) => px.subarray((y * w + x) * 4, (y * w + x) * 4 + 3);
    const pink = (p) => p[0] > 190 && p[1] < 140 && p[2] > 120 && p[0] > p[2];
    let top = h, bottom = -1;
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x)
        if (pink(at(x, y))) { top = Math.min(top, y); bottom = Math.max(bottom, y); }
    return { w, h, top, bottom, sky: Array.from(at(w >> 1, Math.max(top - Math.round(0.05 * h), 0))),
             ground: Array.from(at(w >> 1, h - 2)) };
  }, png);
}

const chromiumPath = findChromium();

test('the web page in a real browser', { skip: chromiumPath ? false : 'no chromium on PATH' }, async (t) => {
  assert.ok(existsSync(path.join(site, 'velmora.html')), `${site}: no web build (cmake --preset web)`);
  const server = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    // The network is the page's server only: nothing else to reach or to update.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  t.after(async () => { await browser.close(); server.stop(); });
  const page = (p) => `${server.url}/velmora.html${p}`;

  await t.test('the download is small', (st) => {
    let raw = 0, gzip = 0;
    for (const name of readdirSync(site)) {
      const file = path.join(site, name);
      raw += statSync(file).size;
      gzip += gzipSync(readFileSync(file), { level: 9 }).length;
    }
    st.diagnostic(`download: ${(raw / 1e6).toFixed(2)} MB, ${(gzip / 1e6).toFixed(2)} MB with gzip`);
    assert.ok(raw <= 12e6, `${raw} bytes`);
    assert.ok(gzip <= 5e6, `${gzip} bytes with gzip`);
  });

  const desktop = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const errors = [];
  const tab = await desktop.newPage();
  watch(tab, errors);

  await t.test('loads to tap-to-start, and a click starts the level', async (st) => {
    await tab.goto(page('?report=1'));
    const ready = await seen(tab, 'tap-to-start');
    assert.equal(ready.event, 'tap-to-start', ready.detail);
    st.diagnostic(`start: ${Math.round(ready.at)} ms from navigation to the tap-to-start screen`);
    const button = await tab.evaluate(() => velmoraPage.control('TTSButton'));
    assert.ok(button, 'the tap-to-start button is on screen');
    await tab.mouse.click(button.x, button.y);
    await untilState(tab, 'GameplayState');
  });

  await t.test('level 1 is won by its replay, on the frame the headless run wins it', async (st) => {
    await tab.goto(page('?replay=level_01.win'));
    await tab.waitForFunction(() => velmoraPage.seen('failed') || velmoraPage.report().outcome !== 'none', null,
                              { timeout: 120000, polling: 250 });
    const run = await report(tab);
    assert.equal(run.outcome, 'won');
    assert.deepEqual(run.states.map((s) => s.state), ['NextLevelState', 'GameplayState', 'RoundCompletedState']);
    assert.equal(run.states[1].frame, replay.events[0].frame, 'the scripted press starts the level on its frame');
    const headless = headlessStates();
    if (headless) {
      assert.deepEqual(run.states, headless, 'the same run as headless: every state on the same frame');
      st.diagnostic(`the same states on the same frames as velmora run --headless (won on frame ${headless.at(-1).frame})`);
    }
    assert.equal(run.level, 1, 'the next level is saved');
    assert.deepEqual(run.errors, []);
  });

  await t.test('the saved level survives a reload, once the page was hidden', async () => {
    // What the browser does when the player switches away: the page saves and the browser's
    // storage takes the save in.
    const hidden = await tab.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      return performance.now();
    });
    await tab.waitForFunction((at) => {
      const storage = Module.velmoraStorage;
      return storage.kept && !storage.busy && !storage.again && storage.savedAt >= at;
    }, hidden, { timeout: 30000 });
    await tab.goto(page('?report=1'));
    assert.equal((await seen(tab, 'tap-to-start')).event, 'tap-to-start');
    assert.equal((await report(tab)).level, 1);
  });

  await t.test('a page that cannot start says why on the page', async () => {
    const bad = await desktop.newPage(); // its error line is expected: not watched
    await bad.goto(page('?replay=../config/levels'));
    const failed = await seen(bad, 'started');
    assert.equal(failed.event, 'failed');
    const shown = await bad.locator('#status').innerText();
    assert.match(shown, /cannot start here: replay "..\/config\/levels" in the page's address is not a replay name/);
    await bad.close();
  });

  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                           hasTouch: true });
  const touch = await phone.newPage();
  watch(touch, errors);

  await t.test('a phone in portrait: the level framed, a tap starts it, a drag shoots, the canvas follows a turn', async () => {
    await touch.goto(page('?report=1'));
    assert.equal((await seen(touch, 'tap-to-start')).event, 'tap-to-start');
    const canvas = () => touch.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    assert.deepEqual(await canvas(), [390 * 3, 844 * 3, 390, 844]);
    const button = await touch.evaluate(() => velmoraPage.control('TTSButton'));
    assert.ok(button, 'the tap-to-start button is on screen');
    await touch.touchscreen.tap(button.x, button.y);
    await untilState(touch, 'GameplayState');
    // The first touch starts the sound (browsers hold audio back until the player acts).
    await touch.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout: 30000 });
    await touch.waitForTimeout(500); // the camera settles on the level

    const shot = await probeFraming(touch);
    assert.ok(shot.bottom >= 0, 'the princess is in the picture');
    const share = ((shot.bottom - shot.top + 1) * 1.5) / shot.h; // her dress is about two thirds of her
    assert.ok(share >= 0.038, `characters are ${(share * 100).toFixed(1)}% of the height`);
    const hudScale = 2 ** (0.5 * Math.log2(shot.w / 1080) + 0.5 * Math.log2(shot.h / 1920));
    assert.ok(shot.top > 160 * hudScale && shot.bottom < shot.h - 190 * hudScale, 'between the HUD bars');
    assert.ok(shot.sky[2] > shot.sky[0], `sky above her (${shot.sky})`);
    // The ground takes the backdrop's theme: anything at the bottom edge but sky.
    assert.ok(!(shot.ground[2] > 150 && shot.ground[2] > shot.ground[0] + 40), `ground at the bottom (${shot.ground})`);

    // A drag on the touch screen draws the bow and shoots, as a mouse drag does on the desktop.
    const finger = await phone.newCDPSession(touch);
    const at = (x, y) => [{ x, y, id: 1 }];
    await finger.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(200, 420) });
    for (let i = 1; i <= 30; ++i) {
      await finger.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(200 - 4 * i, 420 + 5 * i) });
      await touch.waitForTimeout(30);
    }
    // Fully drawn (the draw's sound plays once the bow is), and held a moment more. A slow
    // machine's page may lag far behind the finger: its frames then take longer than the whole
    // draw or the release, and the shot must still go.
    await touch.waitForFunction(() => velmoraPage.report().sounds.some((s) => s.name === 'bow_draw'), null,
                                { timeout: 30000, polling: 100 });
    await touch.waitForTimeout(400);
    await finger.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await touch.waitForFunction(() => velmoraPage.report().sounds.some((s) => s.name === 'bow_release'), null,
                                { timeout: 30000, polling: 100 });

    await touch.setViewportSize({ width: 844, height: 390 });
    await touch.waitForFunction(() => document.getElementById('canvas').width === 844 * 3, null, { timeout: 30000 });
    assert.deepEqual(await canvas(), [844 * 3, 390 * 3, 844, 390]);
    assert.deepEqual((await report(touch)).errors, []);
    await touch.close(); // its game would run beside the benchmark
  });

  await t.test('the in-page steady frame', async (st) => {
    await tab.goto(page('?bench=2000'));
    const bench = await seen(tab, 'bench', 120000);
    assert.equal(bench.event, 'bench', bench.detail);
    const web = JSON.parse(bench.detail);
    let line = `frame_steady in the page: median ${web.median_us} us, mean ${web.mean_us} us (${web.level})`;
    if (existsSync(nativeBench)) {
      const run = spawnSync(nativeBench, ['--benchmark_filter=BM_FrameSteady$', '--benchmark_format=json'],
                            { encoding: 'utf8', timeout: 120000 });
      const native = run.status === 0 ? JSON.parse(run.stdout).benchmarks?.[0] : null;
      if (native)
        line += `; native BM_FrameSteady ${native.real_time.toFixed(1)} us (cpu ${native.cpu_time.toFixed(1)} us): ` +
                `${(web.median_us / native.real_time).toFixed(2)}x, both wall clocks`;
    }
    st.diagnostic(line);
  });

  assert.deepEqual(errors, [], 'the pages logged no error');
});
