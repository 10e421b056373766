import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  defaultBuffClicks,
  defaultFrames,
  loadFrames,
  newFramesId,
  normalizeFrames,
  saveFrames,
  type FramesSettings,
} from './framesSettings';

beforeEach(() => localStorage.clear());
afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

const stored = () => JSON.parse(localStorage.getItem('frames.v1') ?? 'null') as FramesSettings | null;
const setFlags = () => {
  localStorage.setItem('frames.buff-timers-default.v1', '1');
  localStorage.setItem('frames.aid-default.v1', '1');
};

describe('completing stored frame settings', () => {
  it.each<[string, unknown, Partial<FramesSettings>]>([
    ['not a record', 'frames', { buffShow: 'missing' }],
    ['buffShow other than "all"', { buffShow: 'everything' }, { buffShow: 'missing' }],
    ['buffShow "all"', { buffShow: 'all' }, { buffShow: 'all' }],
    ['a buff list that is not a list', { buffs: { everyone: 'bless' } }, { buffs: defaultFrames.buffs }],
    [
      'buff lists with non-text entries',
      { buffs: { everyone: ['aid', 3, null], tank: [] } },
      { buffs: { everyone: ['aid'], tank: [] } },
    ],
    ['clicks that are not a list', { buffClicks: {} }, { buffClicks: defaultBuffClicks }],
    ['an empty click list, kept', { buffClicks: [], rules: [] }, { buffClicks: [], rules: [] }],
    [
      'a click without a button',
      { buffClicks: [{ id: 'x', buff: 'fly', actor: 'master', command: 'c' }, 'junk'] },
      { buffClicks: [{ id: 'x', buff: 'fly', actor: 'master', command: 'c', button: 'left' }] },
    ],
    [
      'a rule with odd fields',
      { rules: [{ id: 'q', area: 'enemy', button: 'right', shift: 'yes', ctrl: true, command: 'k %t' }] },
      {
        rules: [
          {
            id: 'q',
            area: 'enemy',
            button: 'right',
            shift: false,
            ctrl: true,
            alt: false,
            actor: 'focused',
            command: 'k %t',
          },
        ],
      },
    ],
    ['pets following an old companions switch', { showCompanions: true }, { showGroupPets: true }],
    ['pets switched on their own', { showCompanions: true, showGroupPets: false }, { showGroupPets: false }],
    [
      'a switch that is not a flag',
      { dockOpen: 'no', hideFriendlyPets: false },
      { dockOpen: true, hideFriendlyPets: false },
    ],
  ])('%s', (_case, value, expected) => {
    const settings = normalizeFrames(value);
    expect(settings).toMatchObject(expected);
    expect(Object.keys(settings).sort()).toEqual(Object.keys(defaultFrames).sort());
  });
});

describe('loading frame settings', () => {
  it('gives the defaults, saving nothing, when nothing is stored or the entry is unreadable', () => {
    expect(loadFrames()).toEqual(defaultFrames);
    expect(stored()).toBeNull();
    localStorage.setItem('frames.v1', '{"buffs":');
    expect(loadFrames()).toEqual(defaultFrames);
  });

  it("shows buff timers once, then keeps the player's later choice", () => {
    localStorage.setItem('frames.v1', JSON.stringify({ buffShow: 'missing', buffClicks: [] }));
    expect(loadFrames().buffShow).toBe('all');
    expect(stored()?.buffShow).toBe('all');
    saveFrames({ ...normalizeFrames(stored()), buffShow: 'missing' });
    expect(loadFrames().buffShow).toBe('missing');
  });

  it.each<[string, Partial<FramesSettings>]>([
    ['only the missing buffs', { buffShow: 'missing' }],
    ['the aid click removed', { buffClicks: defaultBuffClicks.slice(0, 4) }],
  ])('keeps a first choice of %s saved on a fresh start', (_case, choice) => {
    expect(loadFrames()).toEqual(defaultFrames);
    saveFrames({ ...defaultFrames, ...choice });
    expect(loadFrames()).toEqual({ ...defaultFrames, ...choice });
  });

  it('adds the aid click once to untouched default clicks; deleting it later is permanent', () => {
    localStorage.setItem(
      'frames.v1',
      JSON.stringify({ buffShow: 'all', buffClicks: defaultBuffClicks.slice(0, 4) }),
    );
    expect(loadFrames().buffClicks).toEqual(defaultBuffClicks);
    expect(stored()?.buffClicks).toEqual(defaultBuffClicks);
    expect(localStorage.getItem('frames.aid-default.v1')).toBe('1');
    saveFrames({ ...normalizeFrames(stored()), buffClicks: defaultBuffClicks.slice(0, 4) });
    expect(loadFrames().buffClicks).toHaveLength(4);
  });

  it.each([
    [
      'a changed default click',
      [...defaultBuffClicks.slice(0, 3), { ...defaultBuffClicks[3], actor: 'master' }],
    ],
    ['a default click removed', defaultBuffClicks.slice(0, 3)],
    [
      'a click of the player naming aid',
      [...defaultBuffClicks.slice(0, 4), { ...defaultBuffClicks[4], id: 'b9', buff: ' AID' }],
    ],
  ])('leaves the clicks alone with %s, and sets the flag anyway', (_case, buffClicks) => {
    localStorage.setItem('frames.v1', JSON.stringify({ buffClicks }));
    expect(loadFrames().buffClicks).toEqual(buffClicks);
    expect(localStorage.getItem('frames.aid-default.v1')).toBe('1');
  });

  it('makes no change once both flags are set', () => {
    setFlags();
    localStorage.setItem(
      'frames.v1',
      JSON.stringify({ buffShow: 'missing', buffClicks: defaultBuffClicks.slice(0, 4) }),
    );
    const settings = loadFrames();
    expect(settings.buffShow).toBe('missing');
    expect(settings.buffClicks).toHaveLength(4);
  });

  it('goes on with the settings when the storage refuses to write', () => {
    localStorage.setItem('frames.v1', JSON.stringify({ buffShow: 'missing' }));
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('Full.', 'QuotaExceededError');
    });
    expect(loadFrames().buffShow).toBe('all');
  });
});

describe('new click ids', () => {
  it.each([
    ['free', [], 'b1000'],
    ['taken in the same millisecond', [{ id: 'b1000' }], 'b1001'],
    ['taken several times over', [{ id: 'b1000' }, { id: 'b1001' }, { id: 'r1002' }], 'b1002'],
  ])('is drawn again until unused when %s', (_case, taken, expected) => {
    expect(newFramesId('b', taken, 1000)).toBe(expected);
  });

  it('never repeats for several added in one millisecond', () => {
    const rules: { id: string }[] = [];
    for (let count = 0; count < 5; count += 1) rules.push({ id: newFramesId('r', rules, 42) });
    expect(new Set(rules.map((added) => added.id)).size).toBe(5);
  });
});
