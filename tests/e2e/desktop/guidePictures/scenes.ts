// The five screens the guide shows, each as the page steps that bring the desktop client there and the
// elements its numbered badges point at. Every step and every target is a page script for
// DesktopClient.eval; a step answers false until the page is ready for it, so it is simply retried.
import type { GuidePictureKey } from '../../../../ui/components/guideTopics';
import { click, fill } from '../pageScripts';

/** One badge's target: a page script answering the element's box, or false while it is not drawn. */
export interface MarkerTarget {
  /** What the badge points at, to name it in the script's report. */
  readonly what: string;
  readonly box: string;
}

export interface Scene {
  readonly key: GuidePictureKey;
  /** Page scripts run in order; each is retried until it answers true. */
  readonly steps: readonly { readonly what: string; readonly script: string }[];
  readonly targets: readonly MarkerTarget[];
}

/** Page script fragment: the first element of `selector` (inside `scope`) whose text is `text`. */
const byText = (selector: string, text: string, scope = 'document') =>
  `Array.from((${scope}).querySelectorAll(${JSON.stringify(selector)})).find((e) => e.textContent.trim() === ${JSON.stringify(text)})`;

/** Page script: the box of the element `element` (a fragment), or of several together; false when absent. */
const boxOf = (...elements: string[]) => `
  const found = [${elements.join(', ')}];
  if (found.some((e) => !e)) return false;
  const boxes = found.map((e) => e.getBoundingClientRect());
  if (boxes.some((b) => b.width === 0 || b.height === 0)) return false;
  const left = Math.min(...boxes.map((b) => b.left));
  const top = Math.min(...boxes.map((b) => b.top));
  return {
    left, top,
    width: Math.max(...boxes.map((b) => b.right)) - left,
    height: Math.max(...boxes.map((b) => b.bottom)) - top,
  };`;

/** Page script fragment: the control the label `text` (inside `scope`) is for. */
const labelled = (text: string, scope: string) =>
  `document.getElementById(${byText('label', text, scope)}?.htmlFor ?? '')`;

const query = (selector: string, scope = 'document') =>
  `(${scope}).querySelector(${JSON.stringify(selector)})`;

const toolbar = `document.getElementById('client-toolbar')`;
const settingsDialog = `document.querySelector('[role="dialog"][aria-label="Settings"]')`;
const profilesDialog = `document.querySelector('[role="dialog"][aria-label="Triggers, aliases and keys"]')`;
const mapDialog = `document.querySelector('[role="dialog"][aria-label="Map"]')`;
const libraryDialog = `document.querySelector('[role="dialog"][aria-label="Library"]')`;

/** Page script: the option of the select `element` whose text is `text` chosen; false while it is absent. */
const chooseOption = (element: string, text: string) => `
  const field = ${element};
  const option = field && Array.from(field.options).find((o) => o.textContent === ${JSON.stringify(text)});
  if (!option) return false;
  Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(field, option.value);
  field.dispatchEvent(new Event('change', { bubbles: true }));
  return true;`;

/** Page script: clicks the Library's result row named `name`; false while there is none. */
const pickResult = (name: string) => `
  const row = Array.from(document.querySelectorAll('.library-row')).find(
    (r) => r.querySelector('.library-row-name')?.textContent === ${JSON.stringify(name)});
  if (!row) return false;
  row.click();
  return true;`;

/** Page script: true once `element` is there. */
const present = (element: string) => `return Boolean(${element});`;

/** Page script: the element scrolled into view at the top of its scrolling box. */
const scrollToTop = (element: string) => `
  const target = ${element};
  if (!target) return false;
  target.scrollIntoView({ block: 'start' });
  return true;`;

export const scenes: readonly Scene[] = [
  {
    key: 'main',
    steps: [{ what: 'the toolbar', script: present(toolbar) }],
    targets: [
      {
        what: 'Add or connect character',
        box: boxOf(byText('.stage-empty button', 'Add or connect character')),
      },
      { what: 'the Tools menu, which holds Guide', box: boxOf(query('.toolbar-menu__trigger', toolbar)) },
      { what: 'Map and Library', box: boxOf(query('[aria-label="Main tools"]', toolbar)) },
      {
        what: 'Profiles and Settings',
        box: boxOf(byText('button', 'Profiles', toolbar), query('.toolbar-settings', toolbar)),
      },
    ],
  },
  {
    key: 'settings',
    steps: [
      { what: 'the Settings dialog', script: click('Settings', toolbar) },
      {
        what: 'the General section',
        script: present(byText('[role="tab"][aria-selected="true"]', 'General')),
      },
      {
        what: 'the typing options in view',
        script: scrollToTop(byText('h3, h4, legend', 'Typing', settingsDialog)),
      },
    ],
    targets: [
      { what: 'the section list', box: boxOf(query('[role="tablist"]', settingsDialog)) },
      { what: 'the command stacking character', box: boxOf(query('.separator-field', settingsDialog)) },
      { what: 'after sending a command', box: boxOf(labelled('After sending a command', settingsDialog)) },
      { what: 'where you type', box: boxOf(labelled('Where you type', settingsDialog)) },
    ],
  },
  {
    key: 'profiles',
    steps: [
      { what: 'the profiles window', script: click('Profiles', toolbar) },
      { what: 'the Triggers tab', script: present(query('[role="tablist"]', profilesDialog)) },
    ],
    targets: [
      { what: 'the tabs', box: boxOf(query('[role="tablist"]', profilesDialog)) },
      { what: 'the profile choice', box: boxOf(query('select[aria-label="Profile"]', profilesDialog)) },
      {
        what: 'New, Copy, Export and Import',
        box: boxOf(byText('button', 'New', profilesDialog), byText('button', 'Import', profilesDialog)),
      },
      { what: 'New trigger', box: boxOf(byText('button', 'New trigger', profilesDialog)) },
    ],
  },
  {
    key: 'map',
    steps: [
      { what: 'the Map window', script: click('Map', toolbar) },
      {
        what: 'the zone choice',
        script: chooseOption(query('select[aria-label="Zone"]', mapDialog), 'The Glimmer Cave'),
      },
      {
        what: 'the deathtrap room picked',
        script: `const room = ${query('g.room.deathtrap', mapDialog)};
          if (!room) return false;
          room.dispatchEvent(new MouseEvent('click', { bubbles: true }));
          return true;`,
      },
      { what: 'the deathtrap warning', script: present(query('.map-side [role="alert"]', mapDialog)) },
    ],
    targets: [
      {
        what: 'the zone choice and Map tools',
        box: boxOf(query('select[aria-label="Zone"]', mapDialog), byText('button', 'Map tools ⌄', mapDialog)),
      },
      { what: 'the floor choice', box: boxOf(query('select[aria-label="Floor"]', mapDialog)) },
      {
        what: 'Mobs and Items of the zone',
        box: boxOf(byText('[role="tab"]', 'Mobs', mapDialog), byText('[role="tab"]', 'Items', mapDialog)),
      },
      { what: 'the legend', box: boxOf(query('.map-legend', mapDialog)) },
      { what: 'the deathtrap room', box: boxOf(query('g.room.deathtrap rect', mapDialog)) },
    ],
  },
  {
    key: 'library',
    steps: [
      { what: 'the Library window', script: click('Library', toolbar) },
      {
        what: 'the search field',
        script: fill('[role="dialog"][aria-label="Library"] .library-search', 'key'),
      },
      { what: 'the key in the results', script: pickResult('a notched iron key') },
      { what: 'its details', script: present(query('.library-detail', libraryDialog)) },
    ],
    targets: [
      { what: 'the zone choice', box: boxOf(query('select', libraryDialog)) },
      { what: 'search and filters', box: boxOf(query('.library-search', libraryDialog)) },
      { what: 'a result', box: boxOf(query('.library-row[aria-current="true"]', libraryDialog)) },
      { what: 'the details', box: boxOf(query('.library-detail .library-links', libraryDialog)) },
    ],
  },
];
