// Runs the page's tests: `node tests/web/run.mjs SITE_DIR DESKTOP_BUILD_DIR [NAME_FILTER]`.
// Serves the site on a free port of this machine, has the desktop build write its reference
// frames, then runs every test of every tests/web/*.test.mjs, each in a browser of its own, and
// prints one line per test. Exits non-zero when any test fails.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

import {serve} from './page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [siteArg, buildArg, filter = ''] = process.argv.slice(2);
if (!siteArg || !buildArg) {
  console.error('usage: node tests/web/run.mjs SITE_DIR DESKTOP_BUILD_DIR [NAME_FILTER]');
  process.exit(2);
}
const site = resolve(siteArg);
const build = resolve(buildArg);

const work = mkdtempSync(join(tmpdir(), 'lapinor-web-tests-'));
const frames = join(work, 'frames');
execFileSync(join(build, 'tests/web/lapinor_reference_frames'), [join(build, 'game'), frames],
             {stdio: 'inherit', env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});

const server = await serve(site);
const context = {url: `http://127.0.0.1:${server.address().port}/`, frames, work, site};
let passed = 0;
let failed = 0;
try {
  for (const file of readdirSync(here).filter(name => name.endsWith('.test.mjs')).sort()) {
    const {tests} = await import(join(here, file));
    for (const test of tests) {
      const name = `${file.replace('.test.mjs', '')}: ${test.name}`;
      if (!name.includes(filter)) continue;
      const started = Date.now();
      try {
        const note = await test.run(context);
        ++passed;
        console.log(`ok    ${name} (${Date.now() - started} ms)${note ? ' -- ' + note : ''}`);
      } catch (error) {
        ++failed;
        console.log(`FAIL  ${name} (${Date.now() - started} ms)\n      ${
            String(error && error.stack || error).split('\n').join('\n      ')}`);
      }
    }
  }
} finally {
  server.close();
  rmSync(work, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
