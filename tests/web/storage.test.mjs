// A browser that keeps nothing for the page: the game says so once and plays all the same.
import {expectFrame, openGame, withBrowser} from './page.mjs';

// Each way a browser refuses its storage, as a script run before the page's own.
const refusals = {
  'indexedDB.open throws': () => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('refused', 'SecurityError');
    };
  },
  'no indexedDB at all': () => {
    Object.defineProperty(globalThis, 'indexedDB', {value: undefined});
  },
  'the database fails to open': () => {
    IDBFactory.prototype.open = function() {
      const request = {};
      setTimeout(() => {
        request.error = new DOMException('refused', 'UnknownError');
        if (request.onerror) request.onerror({target: request, preventDefault() {}});
      }, 0);
      return request;
    };
  },
};

// Counts what the page writes into its note, from before the page has parsed: the game may
// start, and say so, before the document is whole.
function countNotes() {
  globalThis.notesShown = [];
  new MutationObserver(records => {
    const note = document.getElementById('note');
    if (note && records.some(record => note.contains(record.target))) {
      notesShown.push(note.textContent);
    }
  }).observe(document, {childList: true, characterData: true, subtree: true});
}

export const tests = Object.entries(refusals).map(([name, refuse]) => ({
  name,
  run: context => withBrowser(context, async browser => {
    const page = await openGame(browser, context, {
      lang: 'en',
      before: `(${refuse})(); (${countNotes})();`,
    });
    await page.keyboard.press('Escape');
    await expectFrame(page, context, ['en-menu']);
    await page.keyboard.press('F2');
    await expectFrame(page, context, ['en-settings-caret-off', 'en-settings-caret-on']);
    const notes = await page.evaluate(() => notesShown);
    if (notes.length !== 1) {
      throw new Error(`the note was written ${notes.length} times: ${JSON.stringify(notes)}`);
    }
    if (!/keeps nothing/.test(notes[0])) {
      throw new Error(`the note is not in the game's language (English): ${notes[0]}`);
    }
    // Errors the refusal itself logs are the browser's; the game's would be others.
    const own = page.problems.filter(text => !/refused/.test(text));
    if (own.length) throw new Error(`console: ${own.join(' | ')}`);
  }),
}));
