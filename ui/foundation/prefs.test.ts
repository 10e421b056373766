import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  alertVolumeOf,
  autoInspectOn,
  defaultPrefs,
  loadPrefs,
  normalizeCombatHud,
  normalizePrefs,
  quietCombatOn,
  savePrefs,
  screenReaderOn,
  type ClientPrefs,
} from './prefs';

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

const store = (value: unknown) => localStorage.setItem('prefs.v1', JSON.stringify(value));

describe('preferences from a stored or restored value', () => {
  it.each([
    ['nothing', undefined],
    ['null', null],
    ['a list', [1, 2]],
    ['a text', 'prefs'],
    ['a number', 3],
  ])('are the defaults for %s', (_case, value) => {
    expect(normalizePrefs(value)).toEqual(defaultPrefs);
  });

  it.each<[string, Record<string, unknown>, Partial<ClientPrefs>]>([
    ['an empty separator turns stacking off', { separator: '' }, { separator: '' }],
    ['a one-character separator is kept', { separator: '|' }, { separator: '|' }],
    ['a separator outside the basic plane is one character', { separator: '😀' }, { separator: '😀' }],
    ['a longer separator is refused', { separator: ';;' }, { separator: ';' }],
    ['a separator that is not text is refused', { separator: 59 }, { separator: ';' }],
    ['an offered text size is kept', { fontSize: 16 }, { fontSize: 16 }],
    ['a size between the steps is kept', { fontSize: 13.5 }, { fontSize: 13.5 }],
    ['the smallest size is kept', { fontSize: 11 }, { fontSize: 11 }],
    ['a size below the smallest is raised', { fontSize: 4 }, { fontSize: 11 }],
    ['the largest size is kept', { fontSize: 32 }, { fontSize: 32 }],
    ['a size above the largest is lowered', { fontSize: 400 }, { fontSize: 32 }],
    ['a size as text is refused', { fontSize: '16' }, { fontSize: 12.5 }],
    ['no size is refused', { fontSize: null }, { fontSize: 12.5 }],
    ['an idle time of 0 never holds', { autopilotIdle: 0 }, { autopilotIdle: 0 }],
    ['an idle time is whole minutes', { autopilotIdle: 7.6 }, { autopilotIdle: 8 }],
    ['a negative idle time is 0', { autopilotIdle: -5 }, { autopilotIdle: 0 }],
    ['an idle time as text is refused', { autopilotIdle: '5' }, { autopilotIdle: 10 }],
    ['a switch must be true or false', { buildMode: 'true', triggerNotes: 0 }, {}],
    [
      'switches are taken',
      { buildMode: true, triggerNotes: false },
      { buildMode: true, triggerNotes: false },
    ],
    [
      'linked names keep the first four',
      { linkedNames: ['a', 'b', 'c', 'd', 'e', 'f', 'g'] },
      { linkedNames: ['a', 'b', 'c', 'd'] },
    ],
    ['linked names that are not a list are empty', { linkedNames: 'alda' }, { linkedNames: [] }],
    [
      'linked names keep texts only, lower-cased and once',
      { linkedNames: [3, 'Alda', null, 'ALDA', ' Brin ', '', 'cor'] },
      { linkedNames: ['alda', 'brin', 'cor'] },
    ],
    ['a volume is kept', { alertVolume: 35 }, { alertVolume: 35 }],
    ['volume 0 is kept', { alertVolume: 0 }, { alertVolume: 0 }],
    ['volume 100 is kept', { alertVolume: 100 }, { alertVolume: 100 }],
    ['a volume below 0 is 0', { alertVolume: -1 }, { alertVolume: 0 }],
    ['a volume above 100 is 100', { alertVolume: 101 }, { alertVolume: 100 }],
    ['a volume is whole', { alertVolume: 49.5 }, { alertVolume: 50 }],
    [
      'optional switches are kept when true or false',
      { screenReader: true, autoInspect: false },
      { screenReader: true, autoInspect: false },
    ],
  ])('%s', (_case, stored, changed) => {
    expect(normalizePrefs(stored)).toStrictEqual({ ...defaultPrefs, ...changed });
  });

  it.each([
    ['a volume as text', { alertVolume: '80' }],
    ['a volume of null', { alertVolume: null }],
    ['a screen-reader switch as text', { screenReader: 'yes' }],
    ['an auto-inspect switch as a number', { autoInspect: 0 }],
    ['a field the client does not know', { theme: 'dark' }],
  ])('leaves out %s', (_case, stored) => {
    expect(normalizePrefs(stored)).toStrictEqual(defaultPrefs);
  });
});

describe('combat overlay settings', () => {
  it.each<[string, unknown, object]>([
    ['out-of-range numbers are clamped', { opacity: 5, largeHit: 0.4 }, { opacity: 1, largeHit: 1 }],
    ['the lowest opacity is kept', { opacity: 0.2 }, { opacity: 0.2 }],
    ['an opacity below it is raised', { opacity: 0.1 }, { opacity: 0.2 }],
    ['an opacity as text is the default', { opacity: '0.5' }, { opacity: 0.85 }],
    ['a large-hit mark is rounded', { largeHit: 150.5 }, { largeHit: 151 }],
    ['the highest large-hit mark is kept', { largeHit: 1_000_000 }, { largeHit: 1_000_000 }],
    ['a higher one is lowered', { largeHit: 5_000_000 }, { largeHit: 1_000_000 }],
    ['a large-hit mark as text is the default', { largeHit: '200' }, { largeHit: 150 }],
    [
      'flags are true only when exactly true',
      { enabled: 'true', scrolling: 1, unlocked: true },
      { unlocked: true },
    ],
    [
      'positions are kept when both coordinates are numbers, clamped to the area',
      { positions: { party: { x: 1.5, y: -0.2 }, enemies: { x: 0.5 } } },
      { positions: { party: { x: 1, y: 0 } } },
    ],
    ['positions of the wrong shape are empty', { positions: [{ x: 0, y: 0 }] }, { positions: {} }],
    ['a value of the wrong shape is the defaults', 'hud', {}],
  ])('%s', (_case, stored, changed) => {
    expect(normalizeCombatHud(stored)).toStrictEqual({ ...defaultPrefs.combatHud, ...changed });
  });

  it('are normalised inside the preferences', () => {
    expect(normalizePrefs({ combatHud: { opacity: 5, largeHit: 0.4 } }).combatHud).toMatchObject({
      opacity: 1,
      largeHit: 1,
    });
  });
});

describe('loading preferences', () => {
  it('without stored preferences gives the defaults, read as volume 100, screen reader and quiet combat off, auto-inspect on', () => {
    const prefs = loadPrefs();
    expect(prefs).toStrictEqual(defaultPrefs);
    expect(Object.keys(prefs)).not.toContain('alertVolume');
    expect([alertVolumeOf(prefs), screenReaderOn(prefs), quietCombatOn(prefs), autoInspectOn(prefs)]).toEqual(
      [100, false, false, true],
    );
  });

  it.each([
    ['an empty entry', ''],
    ['text that is not JSON', '{"fontSize": 14'],
  ])('gives the defaults for %s', (_case, text) => {
    localStorage.setItem('prefs.v1', text);
    expect(loadPrefs()).toStrictEqual(defaultPrefs);
  });

  it('gives the defaults when the storage throws', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('storage disabled');
    });
    expect(loadPrefs()).toStrictEqual(defaultPrefs);
  });

  it('lays a stored record over the defaults and checks every field', () => {
    store({ fontSize: '14', separator: 'ab', linkedNames: { 0: 'alda' }, alertVolume: 250, keepInput: true });
    expect(loadPrefs()).toStrictEqual({ ...defaultPrefs, keepInput: true, alertVolume: 100 });
  });

  it('reads the optional fields with their defaults only when absent', () => {
    store({ alertVolume: 0, screenReader: true, quietCombat: true, autoInspect: false });
    const prefs = loadPrefs();
    expect([alertVolumeOf(prefs), screenReaderOn(prefs), quietCombatOn(prefs), autoInspectOn(prefs)]).toEqual(
      [0, true, true, false],
    );
  });
});

describe('saving preferences', () => {
  it('writes the whole normalised record in the order of the defaults and tells this window', () => {
    const heard = vi.fn();
    window.addEventListener('mud-prefs', heard);
    const unchecked = { ...defaultPrefs, quietCombat: true, fontSize: 'big' } as unknown as ClientPrefs;

    savePrefs(unchecked);

    window.removeEventListener('mud-prefs', heard);
    expect(heard).toHaveBeenCalledTimes(1);
    const stored = JSON.parse(localStorage.getItem('prefs.v1') ?? 'null') as Record<string, unknown>;
    expect(stored).toEqual({ ...defaultPrefs, quietCombat: true });
    expect(Object.keys(stored)).toEqual([...Object.keys(defaultPrefs), 'quietCombat']);
  });

  it('tells this window also when the storage refuses the write', () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    });
    const heard = vi.fn();
    window.addEventListener('mud-prefs', heard);
    expect(() => savePrefs({ ...defaultPrefs, buildMode: true })).not.toThrow();
    window.removeEventListener('mud-prefs', heard);
    expect(heard).toHaveBeenCalledTimes(1);
  });
});
