// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import {
  ACCESS_NEEDS_ELIGIBLE_SESSION,
  CHANGE_FAILED,
  CHANGE_SAVED,
  CHANGE_SAVED_LIST_STALE,
  INVALID_ACCESS_RESPONSE,
  INVALID_CHANGE,
} from './builderAccess';
import { BuilderAccessStore } from './builderAccessStore';

interface Pending {
  readonly method: string;
  readonly params: Readonly<Record<string, unknown>>;
  readonly resolve: (reply: unknown) => void;
  readonly reject: (error: Error) => void;
}

/** An engine session whose requests the test answers one by one. */
function setUp() {
  const pending: Pending[] = [];
  const session = new ScriptedSession(
    's1',
    'direct',
    (method, params) => new Promise((resolve, reject) => pending.push({ method, params, resolve, reject })),
  );
  session.update({
    status: { name: 'Tavrin', level: 40 },
    engineFeatures: { 'builder.access': { status: 'implemented' } },
  });
  const store = new BuilderAccessStore(session);
  let published = 0;
  store.subscribe(() => (published += 1));
  const answer = async (data: unknown) => {
    pending.shift()?.resolve({ events: [{ package: 'Builder.Access', data }] });
    await settle();
  };
  return { session, store, pending, answer, published: () => published };
}

const row = { name: 'Oskel', scope: 12, owner: false, grantor: 'Tavrin', grantedAt: 0 };
const listing = { ok: true, text: '', rows: [row], zones: [12] };

describe('loading the permission list', () => {
  it('is busy while the one request runs and then shows the list', async () => {
    const { store, pending, answer, published } = setUp();
    const first = store.load();
    expect(store.load()).toBe(first);
    expect(pending.map((p) => p.method)).toEqual(['Builder.Access.List']);
    expect(store.getSnapshot().busy).toBe(true);
    await answer(listing);
    expect(store.getSnapshot()).toEqual({
      data: { rows: [row], zones: [12], text: '' },
      busy: false,
      error: '',
      notice: '',
      locked: false,
    });
    expect(published()).toBeGreaterThanOrEqual(2);
  });

  it('refuses a session below level 39 without asking', async () => {
    const { session, store, pending } = setUp();
    session.update({ status: { name: 'Tavrin', level: 38 } });
    await store.load();
    expect(pending).toHaveLength(0);
    expect(store.getSnapshot().error).toBe(ACCESS_NEEDS_ELIGIBLE_SESSION);
  });

  it('shows an invalid reply as its sentence', async () => {
    const { store, pending } = setUp();
    const loading = store.load();
    pending[0]?.resolve({
      events: [
        { package: 'Builder.Access', data: {} },
        { package: 'Builder.Access', data: {} },
      ],
    });
    await loading;
    expect(store.getSnapshot()).toMatchObject({ busy: false, error: INVALID_ACCESS_RESPONSE, data: null });
  });

  it('drops an answer that arrives after the character reconnected', async () => {
    const { session, store, pending, answer } = setUp();
    void store.load();
    session.update({ epoch: 2 });
    expect(store.getSnapshot()).toMatchObject({ busy: false, data: null });
    await answer(listing);
    expect(store.getSnapshot().data).toBeNull();
    void store.load();
    expect(pending).toHaveLength(1);
  });

  it('drops every answer once disposed', async () => {
    const { store, answer } = setUp();
    void store.load();
    store.dispose();
    await answer(listing);
    expect(store.getSnapshot().data).toBeNull();
  });
});

describe('changing access', () => {
  async function loaded() {
    const parts = setUp();
    void parts.store.load();
    await parts.answer(listing);
    return parts;
  }

  it('sends the change, reads the list again and shows the reply text', async () => {
    const { store, pending, answer } = await loaded();
    void store.change({ action: 'grant', name: 'Oskel', scope: 'all' });
    expect(pending[0]).toMatchObject({
      method: 'Builder.Access.Grant',
      params: { name: 'Oskel', scope: 'all' },
    });
    await answer({ ok: true, text: 'Oskel may now build everywhere.' });
    expect(pending[0]?.method).toBe('Builder.Access.List');
    await answer({ ...listing, rows: [row, { ...row, scope: -1 }] });
    expect(store.getSnapshot()).toMatchObject({
      busy: false,
      notice: 'Oskel may now build everywhere.',
      locked: false,
    });
    expect(store.getSnapshot().data?.rows).toHaveLength(2);
  });

  it.each<[string, unknown, Partial<ReturnType<BuilderAccessStore['getSnapshot']>>]>([
    ['a saved change without text', { ok: true, text: '' }, { notice: CHANGE_SAVED }],
    ['a refusal with text', { ok: false, text: 'Oskel owns no zone.' }, { error: 'Oskel owns no zone.' }],
    ['a refusal without text', { ok: false, text: '' }, { error: CHANGE_FAILED }],
    ['a reply without ok', { text: 'done' }, { error: INVALID_ACCESS_RESPONSE }],
  ])('shows %s', async (_, reply, expected) => {
    const { store, answer } = await loaded();
    const changing = store.change({ action: 'revoke', name: 'Oskel', scope: 12 });
    await answer(reply);
    if (store.getSnapshot().busy) await answer(listing);
    await changing;
    expect(store.getSnapshot()).toMatchObject({ busy: false, ...expected });
  });

  it('locks changes after a failed reload until a load succeeds', async () => {
    const { store, pending, answer } = await loaded();
    void store.change({ action: 'owner', name: 'none', zone: 12 });
    expect(pending[0]?.params).toEqual({ name: 'none', zone: 12 });
    await answer({ ok: true, text: '' });
    pending.shift()?.reject(new Error('The game did not answer.'));
    await settle();
    expect(store.getSnapshot()).toMatchObject({ locked: true, notice: CHANGE_SAVED_LIST_STALE, busy: false });
    await store.change({ action: 'grant', name: 'Oskel', scope: 'all' });
    expect(pending).toHaveLength(0);
    const reloading = store.load();
    pending.shift()?.reject(new Error('The game did not answer.'));
    await reloading;
    expect(store.getSnapshot().locked).toBe(true);
    void store.load();
    await answer(listing);
    expect(store.getSnapshot().locked).toBe(false);
  });

  it('refuses a 20-letter name before any request', async () => {
    const { store, pending } = await loaded();
    await store.change({ action: 'grant', name: 'Abcdefghijklmnopqrst', scope: 'all' });
    expect(pending).toHaveLength(0);
    expect(store.getSnapshot().error).toBe(INVALID_CHANGE);
  });

  it('joins the operation in flight rather than starting a second', async () => {
    const { store, pending } = await loaded();
    const first = store.change({ action: 'grant', name: 'Oskel', scope: 1 });
    expect(store.change({ action: 'grant', name: 'Oskel', scope: 2 })).toBe(first);
    expect(store.load()).toBe(first);
    expect(pending).toHaveLength(1);
  });
});
