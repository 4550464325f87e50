// The page judged the way the web judges it: Lighthouse's mobile preset (a
// mid-range phone on a slow 4G network, simulated) against the page as
// `make web-serve` serves it, in Debian's headless Chromium. The scores and
// the load's figures go to the test log and to build/web/lighthouse
// (summary.json, summary.md and Lighthouse's own report.html and report.json).
//
// Accessibility, best practices and SEO are decided by the page's markup and
// its requests alone, so they hold the page to 98 or more. Performance is not
// held to a figure here: Lighthouse simulates the phone's network, but its
// processor time is this machine's own main-thread tasks multiplied by four,
// so the same page scores differently on a machine shared with other builds.
// Nor is this machine's Chromium a phone's: with no graphics processor it
// composites in software (the page's frames go to a 2D canvas, which it
// takes as it is; a WebGL canvas it would read back at every commit). It is
// printed and recorded, beside the download it simulates, for reading.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const reports = path.join(root, 'build/web/lighthouse');
// The categories the page must score this much in, out of 100.
const held = ['accessibility', 'best-practices', 'seo'];
const least = 98;

let server;
let browser;
let lhr;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A port nobody listens on now.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// `make web-serve` on a port of its own, in a process group of its own so
// that the server it starts ends with it.
async function serve() {
  const port = await freePort();
  server = spawn('make', ['-s', '-C', root, 'web-serve', `WEB_PORT=${port}`], { detached: true, stdio: 'ignore' });
  const origin = `http://127.0.0.1:${port}`;
  for (let tries = 0; tries < 300; tries++) {
    try {
      if ((await fetch(`${origin}/`)).ok) return origin;
    } catch {
      // Not listening yet.
    }
    await sleep(100);
  }
  assert.fail('make web-serve did not answer within 30 s');
}

const seconds = (audit) => `${(lhr.audits[audit].numericValue / 1000).toFixed(2)} s`;
const score = (category) => Math.round(lhr.categories[category].score * 100);

// The audits of a category that did not pass, by title.
function failing(category) {
  return lhr.categories[category].auditRefs
    .map((ref) => lhr.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual')
    .map((a) => `${a.id} (${a.title})`);
}

// How many main-thread tasks ran over 50 ms on the simulated phone, and the
// longest.
function longTasks() {
  const details = lhr.audits['long-tasks'].details;
  // The table shows twenty; its debug data keeps them all.
  const tasks = (details && details.debugData && details.debugData.tasks) || [];
  return tasks.length ? `${tasks.length}, the longest ${Math.round(Math.max(...tasks.map((t) => t.duration)))} ms` : '0';
}

function record() {
  const summary = {
    lighthouse: lhr.lighthouseVersion,
    browser: lhr.environment.hostUserAgent,
    preset: 'mobile (simulated throttling)',
    // Lighthouse's own measure of this machine's speed during the run (more
    // is faster): what the performance score's processor times came from.
    'machine benchmark index': lhr.environment.benchmarkIndex,
    url: lhr.finalDisplayedUrl,
    scores: Object.fromEntries(Object.keys(lhr.categories).map((c) => [c, score(c)])),
    metrics: {
      'first contentful paint': seconds('first-contentful-paint'),
      'largest contentful paint': seconds('largest-contentful-paint'),
      'speed index': seconds('speed-index'),
      'total blocking time': `${Math.round(lhr.audits['total-blocking-time'].numericValue)} ms`,
      'time to interactive': seconds('interactive'),
      'cumulative layout shift': lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3),
      'bytes transferred': `${(lhr.audits['total-byte-weight'].numericValue / 1024 / 1024).toFixed(2)} MiB`,
      'long main-thread tasks': longTasks(),
    },
    failing: Object.fromEntries(Object.keys(lhr.categories).map((c) => [c, failing(c)])),
  };
  mkdirSync(reports, { recursive: true });
  writeFileSync(path.join(reports, 'summary.json'), `${JSON.stringify(summary, null, 2)}\n`);
  const md = [
    `# Lighthouse ${summary.lighthouse}, ${summary.preset}`,
    '',
    `${summary.url} in ${summary.browser}, machine benchmark index ${summary['machine benchmark index']}`,
    '',
    '| category | score |',
    '|---|---|',
    ...Object.entries(summary.scores).map(([c, s]) => `| ${c} | ${s} |`),
    '',
    '| metric | value |',
    '|---|---|',
    ...Object.entries(summary.metrics).map(([m, v]) => `| ${m} | ${v} |`),
    '',
    ...Object.entries(summary.failing).flatMap(([c, list]) => (list.length ? [`Not passed in ${c}: ${list.join(', ')}`, ''] : [])),
  ];
  writeFileSync(path.join(reports, 'summary.md'), md.join('\n'));
  console.log(
    [
      `lighthouse: ${Object.entries(summary.scores).map(([c, s]) => `${c} ${s}`).join(', ')}`,
      `lighthouse: ${Object.entries(summary.metrics).map(([m, v]) => `${m} ${v}`).join(', ')}, machine benchmark index ${summary['machine benchmark index']}`,
      `lighthouse: report: ${path.relative(root, reports)}/`,
    ].join('\n'),
  );
}

before(async () => {
  const origin = await serve();
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
  // Chromium's sandbox does not run as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const port = Number(new URL(browser.wsEndpoint()).port);
  const result = await lighthouse(`${origin}/`, { port, output: ['html', 'json'], logLevel: 'error' });
  lhr = result.lhr;
  mkdirSync(reports, { recursive: true });
  writeFileSync(path.join(reports, 'report.html'), result.report[0]);
  writeFileSync(path.join(reports, 'report.json'), result.report[1]);
  record();
});

after(async () => {
  if (browser) await browser.close();
  if (server) {
    try {
      process.kill(-server.pid);
    } catch {
      // Already gone.
    }
  }
});

test('Lighthouse ran the page without a runtime error', () => {
  assert.equal(lhr.runtimeError, undefined, lhr.runtimeError && lhr.runtimeError.message);
});

for (const category of held) {
  test(`the page scores ${least} or more in ${category}`, () => {
    assert.ok(score(category) >= least, `${category} ${score(category)}: ${failing(category).join(', ')}`);
  });
}
