/**
 * New named Mythic gear for the goblin chieftain against the simulator on the engine interface: Tavrin
 * starts from the chieftain's own crown, the connection drops right after the game answers the creation,
 * and a new connection continues from the stored receipt to one saved, linked item. A boss changed
 * between the item's save and its link stays unlinked until the receipt is refreshed.
 */
import { JSDOM } from 'jsdom';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { playing, startSessionWorld, type SessionWorld } from './sessionHarness';
import type { MobRecord, ObjectRecord } from '../../../ui/build/model/prototypeRecord';
import type { NamedRewardReceipt } from '../../../ui/build/review/reward/rewardReceipt';
import type { BuilderMeta } from '../../../ui/session/builder/prototypeRequests';

const CHIEFTAIN = 3263;
const CROWN = 3222;

let world: SessionWorld;
let builder: typeof import('../../../ui/session/builder/builderClient');
let protos: typeof import('../../../ui/session/builder/prototypeRequests');
let data: typeof import('../../../ui/build/model/prototypeData');
let save: typeof import('../../../ui/build/review/reward/namedRewardSave');
let receipts: typeof import('../../../ui/build/review/reward/rewardReceipt');
let gear: typeof import('../../../ui/build/review/reward/gearOptions');
let drafts: typeof import('../../../ui/build/review/reward/rewardDraft');
let names: typeof import('../../../ui/build/review/reward/rewardNames');

beforeAll(async () => {
  world = await startSessionWorld();
  // The receipt lives in the page's storage; the simulator keeps Node's other globals.
  vi.stubGlobal('localStorage', new JSDOM('', { url: 'http://localhost/' }).window.localStorage);
  builder = await import('../../../ui/session/builder/builderClient');
  protos = await import('../../../ui/session/builder/prototypeRequests');
  data = await import('../../../ui/build/model/prototypeData');
  save = await import('../../../ui/build/review/reward/namedRewardSave');
  receipts = await import('../../../ui/build/review/reward/rewardReceipt');
  gear = await import('../../../ui/build/review/reward/gearOptions');
  drafts = await import('../../../ui/build/review/reward/rewardDraft');
  names = await import('../../../ui/build/review/reward/rewardNames');
});

afterAll(async () => {
  await world?.stop();
});

beforeEach(() => {
  localStorage.clear();
  const game = world.sim.game;
  for (const [kind, vnum, field, value] of [
    ['obj', CROWN, 'mythic', 'on'],
    ['mob', CHIEFTAIN, 'bosssize', '6'],
    ['mob', CHIEFTAIN, 'mythic', 'off'],
  ] as const) {
    const outcome = game.prototypes.set({ kind, vnum, field, value }, 'Vorhal', 'engine');
    if (!outcome.ok) throw new Error(outcome.message);
  }
});

const zoneItems = () =>
  [...world.sim.game.world.itemDefs.keys()].filter((vnum) => vnum >= 3200 && vnum <= 3299);

/** Tavrin on a new engine connection, with a builder client and the game's catalogues. */
async function tavrin() {
  const { session } = await playing(world, 'direct', 'Tavrin', 'firstpass');
  const client = new builder.BuilderClient(session);
  const { meta } = await protos.zones(client);
  return { session, client, meta };
}

/** The reward Tavrin drafts from the first template the game offers for a head slot. */
async function draftFrom(client: InstanceType<typeof builder.BuilderClient>, meta: BuilderMeta) {
  const options = await gear.gearOptions(client, CHIEFTAIN, 'HEAD');
  const first = options.templates[0];
  if (!first) throw new Error('The game offered no template.');
  const template = data.parsePrototypeRecord(await protos.get(client, 'obj', first.vnum)) as ObjectRecord;
  const [idea] = names.rewardNameIdeas(
    'the goblin chieftain',
    'Goblin Warrens',
    'HEAD',
    '',
    0,
    options.existingNames,
  );
  const draft = {
    ...drafts.cloneAsReward(template, idea?.name ?? 'Crown', 'HEAD', meta),
    minlevel: 5,
    weight: 3,
  };
  return { options, template, draft };
}

describe('creating a named reward against the simulator', () => {
  it('resumes after the connection drops once the item is created, and the game holds one new item', async () => {
    const before = zoneItems();
    const first = await tavrin();
    const { options, template, draft } = await draftFrom(first.client, first.meta);
    expect(template.vnum).toBe(CROWN);
    const key = receipts.receiptKey(first.session, 'Tavrin', CHIEFTAIN);
    // The connection drops the moment the game's answer to the creation arrives.
    first.session.onGmcp((pkg) => {
      if (pkg === 'Builder.New') first.session.disconnect();
    });
    const attempt = { meta: first.meta, key, options, mob: CHIEFTAIN, draft, onReceipt: () => undefined };
    await expect(
      save.createNamedReward({ ...attempt, client: first.client, receipt: null }),
    ).rejects.toThrow();
    const kept = receipts.readReceipt(key);
    expect(kept).toMatchObject({ vnum: options.nextVnum, zone: 32 });
    expect(kept?.progress).toBeUndefined();
    expect(zoneItems()).toHaveLength(before.length + 1);

    const second = await tavrin();
    expect(receipts.receiptKey(second.session, 'Tavrin', CHIEFTAIN)).toBe(key);
    const vnum = await save.createNamedReward({ ...attempt, client: second.client, receipt: kept });
    expect(vnum).toBe(options.nextVnum);
    expect(zoneItems()).toHaveLength(before.length + 1);
    expect(receipts.readReceipt(key)).toBeNull();
    const item = data.parsePrototypeRecord(await protos.get(second.client, 'obj', vnum)) as ObjectRecord;
    expect(item).toMatchObject({
      short: draft.short,
      keywords: draft.keywords,
      minlevel: 5,
      weight: 3,
      type: 'ARMOR',
    });
    expect(item.mythic_profile?.grades).toHaveLength(6);
    const boss = data.parsePrototypeRecord(await protos.get(second.client, 'mob', CHIEFTAIN)) as MobRecord;
    expect(boss.mythics).toEqual([expect.objectContaining({ source: vnum, chance: 600, override: false })]);
    second.client.dispose();
  });

  it('leaves the item unlinked when the boss changes after the save, and links it after a refresh', async () => {
    const { session, client, meta } = await tavrin();
    const { options, draft } = await draftFrom(client, meta);
    const key = receipts.receiptKey(session, 'Tavrin', CHIEFTAIN);
    let receipt: NamedRewardReceipt | null = null;
    const onReceipt = (next: typeof receipt) => {
      receipt = next;
      // Someone else saves the boss the moment the item is saved.
      if (next?.progress?.itemSaved)
        world.sim.game.prototypes.set(
          { kind: 'mob', vnum: CHIEFTAIN, field: 'gold', value: '91' },
          'Vorhal',
          'engine',
        );
    };
    const attempt = { client, meta, key, options, mob: CHIEFTAIN, draft, receipt: null, onReceipt };
    const vnum = options.nextVnum ?? -1;
    await expect(save.createNamedReward(attempt)).rejects.toThrow(save.bossChangedBeforeLink(vnum));
    expect(world.sim.game.world.mobDefs.get(CHIEFTAIN)?.mythics ?? []).toEqual([]);
    const stored = receipts.readReceipt(key);
    if (!stored) throw new Error('The receipt was not kept.');
    expect(stored).toEqual(receipt);
    const refreshed = await save.refreshNamedReward(client, key, stored, meta);
    expect(refreshed.note).toBe(save.refreshedNote(6));
    expect(refreshed.receipt.progress?.mobOriginal.gold).toBe(91);
    const stage = {
      ...attempt,
      receipt: refreshed.receipt,
      draft: refreshed.receipt.progress?.draft ?? draft,
    };
    expect(await save.createNamedReward({ ...stage, onReceipt: () => undefined })).toBe(vnum);
    expect(world.sim.game.world.mobDefs.get(CHIEFTAIN)?.mythics).toEqual([
      expect.objectContaining({ source: vnum, override: false }),
    ]);
    client.dispose();
  });
});
