// Runs a benchmark page of the web-bench build in headless Chromium and prints what it prints.
//
//   node web/bench.mjs build/web-bench/bench/frame_bench.html [OPTION...]
//
// Options go to the benchmark, e.g. --benchmark_filter=HeadlessFrame/300.
import { basename, dirname } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumOptions, serve } from './serve.mjs';

const [page, ...options] = process.argv.slice(2);
if (!page) {
  console.error('usage: node web/bench.mjs BENCH.html [OPTION...]');
  process.exit(2);
}
const server = await serve(dirname(page));
const browser = await chromium.launch(chromiumOptions);
try {
  const tab = await browser.newPage();
  const ended = new Promise((done) => {
    tab.on('console', (message) => {
      const text = message.text();
      const exit = /^benchmark exit (\d+)$/.exec(text);
      if (exit) {
        done(Number(exit[1]));
      } else {
        console.log(text);
      }
    });
    tab.on('pageerror', (error) => {
      console.error(`page error: ${error.message}`);
      done(1);
    });
  });
  const query = options.map((o) => `arg=${encodeURIComponent(o)}`).join('&');
  await tab.goto(`http://127.0.0.1:${server.address().port}/${basename(page)}?${query}`);
  process.exitCode = await ended;
} finally {
  await browser.close();
  server.close();
}
