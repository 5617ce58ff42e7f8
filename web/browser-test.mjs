// Plays the web build in headless Chromium as a phone would: a phone-sized page with touch,
// a finger drag across level 1 along a recorded path, the win's game-end line in the console;
// then a reload, which must start on level 2 from the progress the browser kept.
//
//   node web/browser-test.mjs BUILD-DIR TOUCHES.json
//
// With SCREENSHOT=FILE.png it saves the page as the win shows.
// BUILD-DIR holds tunnelfall.html and its files; TOUCHES.json is a recording of the game
// (tunnelfall --record) in screen points, e.g. level 1's solution played headless.
import { readFile } from 'node:fs/promises';
import { chromium } from 'playwright-core';
import { chromiumOptions, serve } from './serve.mjs';

const [buildDir, touchesFile] = process.argv.slice(2);
if (!buildDir || !touchesFile) {
  console.error('usage: node web/browser-test.mjs BUILD-DIR TOUCHES.json');
  process.exit(2);
}
// The game's screen, in the units of its recordings.
const screenWidth = 720;
const screenHeight = 1280;
const timeoutMs = 120000;

function fail(message, lines) {
  console.error(`browser test: ${message}`);
  if (lines && lines.length > 0) {
    console.error('the page said:\n  ' + lines.slice(-40).join('\n  '));
  }
  process.exitCode = 1;
}

// Resolves with the first console line that matches, or rejects after the timeout.
function waitForLine(lines, listeners, test, what, ms = timeoutMs) {
  const found = lines.find(test);
  if (found) return Promise.resolve(found);
  return new Promise((done, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${what} within ${ms / 1000} s`)), ms);
    listeners.push((line) => {
      if (test(line)) {
        clearTimeout(timer);
        done(line);
      }
    });
  });
}

function gameLine(line) {
  try {
    const parsed = JSON.parse(line);
    return typeof parsed === 'object' && parsed !== null && parsed.event ? parsed : null;
  } catch {
    return null;
  }
}

async function pageLoaded(page) {
  // The loading indicator goes once the data is in and the game runs.
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun === true,
    null, { timeout: timeoutMs });
}

// Drags a finger along the recording, at its pace, in CSS pixels of the canvas.
async function drag(page, events) {
  const box = await page.locator('#canvas').boundingBox();
  const session = await page.context().newCDPSession(page);
  const toPage = ([x, y]) => ({
    x: box.x + (x / screenWidth) * box.width,
    y: box.y + (1 - y / screenHeight) * box.height,
    id: 1,
  });
  const kinds = { down: 'touchStart', drag: 'touchMove', up: 'touchEnd' };
  const start = Date.now();
  const first = events[0].t;
  for (const event of events) {
    const due = (event.t - first) * 1000 - (Date.now() - start);
    if (due > 0) await new Promise((done) => setTimeout(done, due));
    await session.send('Input.dispatchTouchEvent', {
      type: kinds[event.type],
      touchPoints: event.type === 'up' ? [] : [toPage(event.screen)],
    });
  }
}

async function main() {
  const recording = JSON.parse(await readFile(touchesFile, 'utf8'));
  const events = recording.events.filter((e) => Array.isArray(e.screen));
  if (events.length === 0 || events[0].type !== 'down') {
    throw new Error(`${touchesFile}: no touch path in screen points starting with a press`);
  }
  const server = await serve(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/tunnelfall.html`;
  const browser = await chromium.launch(chromiumOptions);
  const lines = [];
  const listeners = [];
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    page.on('console', (message) => {
      const text = message.text();
      lines.push(text);
      for (const listener of listeners) listener(text);
    });
    page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));

    await page.goto(url);
    await pageLoaded(page);
    // The level settles before the finger comes, as in the recording.
    await page.waitForTimeout(events[0].t * 1000 + 700);
    await drag(page, events);
    const end = gameLine(await waitForLine(lines, listeners, (l) => gameLine(l)?.event === 'game-end',
      'game-end line after the drag'));
    if (end.outcome !== 'win' || end.template !== 0) {
      throw new Error(`the drag across level 1 did not win it: ${JSON.stringify(end)}`);
    }
    console.log(`browser test: level 1 won by touch: ${JSON.stringify(end)}`);
    if (process.env.SCREENSHOT) {
      await page.waitForTimeout(1500);
      await page.screenshot({ path: process.env.SCREENSHOT });
    }
    // The win is written to the store and copied to the browser's storage.
    await page.waitForFunction(() => Module.storeSaved === true, null, { timeout: timeoutMs });

    lines.length = 0;
    await page.goto(`${url}?arg=--max-time&arg=1`);
    await pageLoaded(page);
    const again = gameLine(await waitForLine(lines, listeners, (l) => gameLine(l)?.event === 'timeout',
      'timeout line after the reload'));
    if (again.template !== 1) {
      throw new Error(`after a reload the game is not on level 2: ${JSON.stringify(again)}`);
    }
    console.log(`browser test: the progress was kept across a reload: ${JSON.stringify(again)}`);
  } catch (error) {
    fail(error.message, lines);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => fail(error.stack || String(error)));
