import { afterEach, describe, expect, it, vi } from 'vitest';
import type { InspectionRef } from '../../session/gameLine';
import {
  INSPECTION_BUSY,
  INSPECTION_UNAVAILABLE,
  InspectionLoader,
  inspectionRequest,
} from './InspectionLoader';
import { UNSUPPORTED_CARD } from './inspectionCard';
import {
  abilityAnswer,
  answer,
  cardRequests,
  inspectingSession,
  itemAnswer,
} from '../../testing/inspectionTesting';

const sword: InspectionRef = { source: 'inventory', id: 'i7' };
const always = () => true;

/** The message a promise fails with. */
async function failure(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
  } catch (error) {
    return (error as Error).message;
  }
  throw new Error('The promise did not fail.');
}

afterEach(() => {
  vi.useRealTimers();
});

describe('the request for a card', () => {
  it.each<[string, InspectionRef, number, string, Record<string, unknown>]>([
    ['an ability by name', { source: 'ability', name: 'bless' }, 0, 'Ability.Inspect', { name: 'bless' }],
    [
      'a worn item as referenced',
      { source: 'equipment', slot: 6, id: 'c1' },
      0,
      'Item.Inspect',
      { source: 'equipment', slot: 6, id: 'c1' },
    ],
    [
      'a prototype as referenced',
      { source: 'library', vnum: 3022 },
      0,
      'Item.Inspect',
      { source: 'library', vnum: 3022 },
    ],
    [
      'the chosen instance of a stack',
      { source: 'room', ids: ['a', 'b', 'c'] },
      2,
      'Item.Inspect',
      { source: 'room', id: 'c' },
    ],
  ])('asks for %s', (_, target, index, method, params) => {
    expect(inspectionRequest(target, index)).toEqual({ method, params });
  });
});

describe('InspectionLoader', () => {
  it('asks the engine and reads the item card, decoding byte-string names', async () => {
    const { session, pipe } = inspectingSession();
    const loader = new InspectionLoader();
    const card = loader.load(session, { source: 'room', ids: ['a', 'b'] }, 1, always);
    expect(cardRequests(pipe)).toEqual([['Item.Inspect', { source: 'room', id: 'b' }]]);
    expect(loader.pending).toBe(1);
    const name = 'caf\u00c3\u00a9 blade';
    answer(pipe, 1, {
      ok: true,
      data: itemAnswer(
        { name, known: true, fieldEncodings: { name: 'c-byte-string' } },
        {
          comparisons: [
            { slotName: 'Wielded', replaced: { name, fieldEncodings: { name: 'c-byte-string' } } },
          ],
        },
      ),
    });
    const read = await card;
    expect(read).toMatchObject({
      kind: 'item',
      item: { name: 'café blade' },
      comparisons: [{ slotName: 'Wielded', replaced: { name: 'café blade' } }],
    });
    expect(loader.pending).toBe(0);
  });

  it('reads an ability card', async () => {
    const { session, pipe } = inspectingSession();
    const card = new InspectionLoader().load(session, { source: 'ability', name: 'bless' }, 0, always);
    answer(pipe, 1, { ok: true, data: abilityAnswer });
    expect(await card).toMatchObject({
      kind: 'ability',
      name: 'bless',
      mana: '5',
      ownClass: { eligible: true },
    });
  });

  it('refuses a third request while two are in flight, and takes one again once an answer is in', async () => {
    const { session, pipe } = inspectingSession();
    const loader = new InspectionLoader();
    const first = loader.load(session, sword, 0, always);
    const second = loader.load(session, sword, 0, always);
    expect(await failure(loader.load(session, sword, 0, always))).toBe(INSPECTION_BUSY);
    expect(cardRequests(pipe)).toHaveLength(2);
    answer(pipe, 1, { ok: true, data: itemAnswer() });
    // The first answer is no longer wanted: a newer load started after it.
    expect(await first).toBeUndefined();
    const third = loader.load(session, sword, 0, always);
    answer(pipe, 2, { ok: true, data: itemAnswer() });
    answer(pipe, 3, { ok: true, data: itemAnswer() });
    expect(await second).toBeUndefined();
    expect(await third).toMatchObject({ kind: 'item' });
  });

  it.each<[string, object, string]>([
    [
      'the engine’s refusal',
      { ok: false, error: 'You do not see that item here.' },
      'You do not see that item here.',
    ],
    ['an answer of version 2', { ok: true, data: { ...itemAnswer(), version: 2 } }, UNSUPPORTED_CARD],
    ['an item answer without comparisons', { ok: true, data: { version: 1, item: {} } }, UNSUPPORTED_CARD],
    ['an answer that is not a record', { ok: true, data: [1] }, UNSUPPORTED_CARD],
  ])('fails with %s', async (_, response, message) => {
    const { session, pipe } = inspectingSession();
    const card = new InspectionLoader().load(session, sword, 0, always);
    answer(pipe, 1, response);
    expect(await failure(card)).toBe(message);
  });

  it('fails with the request’s time-out sentence when the engine stays silent', async () => {
    vi.useFakeTimers();
    const { session } = inspectingSession();
    const card = new InspectionLoader().load(session, sword, 0, always);
    const outcome = failure(card);
    await vi.advanceTimersByTimeAsync(8000);
    expect(await outcome).toBe('The engine did not answer Item.Inspect.');
  });

  it('calls an ability answer without ownClass unsupported', async () => {
    const { session, pipe } = inspectingSession();
    const card = new InspectionLoader().load(session, { source: 'ability', name: 'bless' }, 0, always);
    answer(pipe, 1, { ok: true, data: itemAnswer() });
    expect(await failure(card)).toBe(UNSUPPORTED_CARD);
  });

  it.each<[string, object]>([
    ['inspection only partly ported', { inspection: { status: 'partial' } }],
    ['no features at all', {}],
  ])('says inspection is unavailable with %s, asking nothing', async (_, features) => {
    const { session, pipe } = inspectingSession(features);
    expect(await failure(new InspectionLoader().load(session, sword, 0, always))).toBe(
      INSPECTION_UNAVAILABLE,
    );
    expect(cardRequests(pipe)).toEqual([]);
  });

  it.each<
    [
      string,
      (
        loader: InspectionLoader,
        wanted: { on: boolean },
        pipe: ReturnType<typeof inspectingSession>['pipe'],
      ) => void,
    ]
  >([
    ['the loader was invalidated', (loader) => loader.invalidate()],
    ['the caller stopped waiting', (_, wanted) => (wanted.on = false)],
    [
      'another character logged in',
      (_, __, pipe) => pipe.frame({ type: 'event', package: 'Char.Status', data: { name: 'Sefa' } }),
    ],
  ])('drops the answer and a failure silently when %s', async (_, change) => {
    const { session, pipe } = inspectingSession();
    const loader = new InspectionLoader();
    const wanted = { on: true };
    const card = loader.load(session, sword, 0, () => wanted.on);
    const refused = loader.load(session, { source: 'vault', id: 'v1' }, 0, () => wanted.on);
    change(loader, wanted, pipe);
    answer(pipe, 1, { ok: true, data: itemAnswer() });
    answer(pipe, 2, { ok: false, error: 'You do not see that item here.' });
    expect(await card).toBeUndefined();
    expect(await refused).toBeUndefined();
  });
});
