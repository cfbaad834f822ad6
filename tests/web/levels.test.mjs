// The player's own pictures become levels through the page: added with the "+ Your picture"
// button, kept in the browser's storage across a reload, listed and removed again; a file that
// is no picture for a level is refused with one line of answer and changes nothing kept.
import {writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {crc32} from 'node:zlib';

import {eventually, openGame, shoot, sleep, storedFiles, waitForStart,
        withBrowser} from './page.mjs';

// The game ships twelve levels; the player's first is the thirteenth.
const gameLevels = 12;
const levelsFolder = '/lapinor/player/levels';

// A picture drawn in the page and encoded by the browser: stripes enough that a JPEG of it is
// more than a header.
async function drawnPicture(page, width, height, type = 'image/jpeg') {
  const base64 = await page.evaluate(async (width, height, type) => {
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    for (let x = 0; x < width; x += 10) {
      context.fillStyle = `hsl(${x * 7 % 360}, 80%, 50%)`;
      context.fillRect(x, 0, 10, height);
    }
    const bytes = new Uint8Array(await (await canvas.convertToBlob({type})).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }, width, height, type);
  return Buffer.from(base64, 'base64');
}

// A PNG of one header chunk claiming `width` x `height` pixels, and no pixels.
function pngClaiming(width, height) {
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const check = Buffer.alloc(4);
    check.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, check]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                        chunk('IHDR', header), chunk('IEND', Buffer.alloc(0))]);
}

// Hands `bytes` to the page's file button as a file named `name`; resolves with the page's
// answer once it has one.
async function upload(page, context, name, bytes) {
  const file = join(context.work, name);
  writeFileSync(file, bytes);
  await page.evaluate(() => document.getElementById('note').textContent = '');
  await (await page.$('#add-level')).uploadFile(file);
  const answer = await page.waitForFunction(() => {
    const text = document.getElementById('note').textContent;
    return text && !/^Reading/.test(text) && text;
  }, {timeout: 15000});
  return answer.jsonValue();
}

// The lines of the page's level list, once it shows `count` of them, each as its text and
// whether it has a Remove button.
async function levelList(page, count) {
  await page.waitForFunction(count => document.querySelectorAll('#level-list li').length === count,
                             {timeout: 10000}, count);
  return page.$$eval('#level-list li', items => items.map(item => ({
    text: item.textContent,
    removable: item.querySelector('button') !== null,
  })));
}

async function showLevels(page) {
  const shown = await page.$eval('#levels', levels => levels.classList.contains('shown'));
  if (!shown) await page.click('#show-levels');
}

// The player's level files the storage keeps: {name: bytes}.
async function storedLevels(page) {
  const files = await storedFiles(page);
  return Object.fromEntries(Object.entries(files)
                                .filter(([path]) => path.startsWith(levelsFolder + '/'))
                                .map(([path, bytes]) => [path.slice(levelsFolder.length + 1),
                                                         bytes]));
}

// The size the browser decodes a stored picture at.
function pictureSize(page, bytes) {
  return page.evaluate(async base64 => {
    const bytes = Uint8Array.from(atob(base64), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes]));
    return `${bitmap.width} x ${bitmap.height}`;
  }, bytes.toString('base64'));
}

// Faults in what the storage keeps with `count` levels counted, `count` past the game's own
// holding the player's picture; nothing when all is as it should be.
async function keptLevelsFault(page, count) {
  const kept = await storedLevels(page);
  const counted = kept['levnum.dat'] ? kept['levnum.dat'].toString('latin1') : null;
  if (counted !== `${count}\r\n`) return `the kept count file holds ${JSON.stringify(counted)}`;
  const own = Object.keys(kept).filter(name => name !== 'levnum.dat').sort();
  const expected = count > gameLevels ? [`lev${count}.res`] : [];
  if (own.join() !== expected.join()) return `the kept pictures are ${own.join(', ') || 'none'}`;
  if (expected.length) {
    const size = await pictureSize(page, kept[expected[0]]);
    if (size !== '600 x 400') return `the kept level picture is ${size}`;
  }
  return null;
}

async function addGarden(page, context) {
  const answer = await upload(page, context, 'garden.jpg', await drawnPicture(page, 300, 200));
  const expected =
      `level ${gameLevels + 1}: ${levelsFolder}/lev${gameLevels + 1}.res from garden.jpg`;
  if (answer !== expected) throw new Error(`the page answered "${answer}", not "${expected}"`);
}

export const tests = [
  {
    name: 'a picture added through the page is a level kept across a reload, then removed',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await addGarden(page, context);
      await eventually(() => keptLevelsFault(page, gameLevels + 1));

      const listed = async when => {
        await showLevels(page);
        const lines = await levelList(page, gameLevels + 1);
        const own = lines[gameLevels];
        if (!/^lev13\.res — 600 x 400, \d+ bytes Remove$/.test(own.text) || !own.removable) {
          throw new Error(`${when} the list shows the new level as "${own.text}"`);
        }
        const removable = lines.slice(0, gameLevels).filter(line => line.removable);
        if (removable.length) throw new Error(`${when} the game's own levels can be removed`);
      };
      await listed('after adding,');
      await shoot(page, 'levels-list');

      await page.reload();
      await waitForStart(page);
      await eventually(() => keptLevelsFault(page, gameLevels + 1));
      await listed('after a reload,');

      await page.click(`#level-list li:nth-child(${gameLevels + 1}) button`);
      await levelList(page, gameLevels);
      const answer = await page.$eval('#note', note => note.textContent);
      if (answer !== `removed level ${gameLevels + 1}`) {
        throw new Error(`the page answered the removal with "${answer}"`);
      }
      await eventually(() => keptLevelsFault(page, gameLevels));
      if (page.problems.length) throw new Error(`console: ${page.problems.join(' | ')}`);
    }),
  },
  {
    name: 'a file that is no picture for a level is refused and changes nothing kept',
    run: context => withBrowser(context, async browser => {
      const page = await openGame(browser, context, {lang: 'en'});
      await addGarden(page, context);
      await eventually(() => keptLevelsFault(page, gameLevels + 1));
      const before = await storedLevels(page);
      const photo = await drawnPicture(page, 300, 200);
      const drawing = await drawnPicture(page, 300, 200, 'image/png');
      const refusals = [
        {name: 'notes.jpg', bytes: Buffer.from('a shopping list\n'),
         answer: 'notes.jpg: not a JPEG or PNG picture'},
        {name: 'empty.png', bytes: Buffer.alloc(0), answer: 'empty.png: not a JPEG or PNG picture'},
        {name: 'cut.jpg', bytes: photo.subarray(0, photo.length * 2 / 3 | 0),
         answer: 'cut.jpg: damaged or cut short'},
        {name: 'cut.png', bytes: drawing.subarray(0, drawing.length * 2 / 3 | 0),
         answer: 'cut.png: damaged or cut short'},
        {name: 'vast.png', bytes: pngClaiming(100000, 100000),
         answer: /^vast\.png: claims 100000 x 100000 pixels, more than the game reads/},
        {name: 'tiny.jpg', bytes: await drawnPicture(page, 40, 30),
         answer: 'tiny.jpg: 40 x 30 pixels, smaller than the 60 x 40 a level needs'},
      ];
      const faults = [];
      for (const {name, bytes, answer} of refusals) {
        const said = await upload(page, context, name, bytes);
        const expected = typeof answer === 'string' ? said === answer : answer.test(said);
        if (!expected || said.includes('\n')) faults.push(`${name}: the page answered "${said}"`);
        // A save, were there one, follows the answer at once.
        await sleep(300);
        const after = await storedLevels(page);
        const same = Object.keys(after).length === Object.keys(before).length &&
                     Object.entries(before).every(([file, bytes]) => after[file] &&
                                                                     bytes.equals(after[file]));
        if (!same) faults.push(`${name}: the kept levels are now ${Object.keys(after).join(', ')}`);
      }
      if (page.problems.length) faults.push(`console: ${page.problems.join(' | ')}`);
      if (faults.length) throw new Error(faults.join('\n'));
      // The game's own list agrees: still the one level added.
      await showLevels(page);
      await levelList(page, gameLevels + 1);
    }),
  },
];
