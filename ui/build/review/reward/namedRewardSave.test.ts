import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  BOSS_SIZE_CHANGED,
  BOSS_SIZE_NEEDED,
  bossChangedBeforeLink,
  cannotResume,
  createNamedReward,
  itemChangedAfterSave,
  linkRefused,
  linkUnverified,
  NO_FREE_NUMBER,
  REFRESH_FIRST,
  sizeNeededBeforeLink,
} from './namedRewardSave';
import { readReceipt, receiptKey, RECEIPT_NOT_STORED, type NamedRewardReceipt } from './rewardReceipt';
import type { GearOptions } from './gearOptions';
import { BuilderClient } from '../../../session/builder/builderClient';
import type { MobRecord, ObjectRecord } from '../../model/prototypeRecord';
import { ScriptedSession } from '../../../testing/builderTesting';
import { builderMeta, flatProfile, weapon } from '../../../testing/mythicTesting';
import { mobRecord } from '../../../testing/prototypeRecords';

const meta = builderMeta();
const BOSS = 3201;
const NEXT = 3250;

const options = (patch: Partial<GearOptions> = {}): GearOptions => ({
  zone: 32,
  nextVnum: NEXT,
  bossSize: 6,
  templates: [],
  existingNames: [],
  inspiration: '',
  ...patch,
});

const rewardDraft = (): ObjectRecord =>
  weapon({
    vnum: 0,
    zone: 32,
    short: 'Rimebound Fang',
    keywords: 'rimebound fang wield',
    long: 'Rimebound Fang lies here.\n',
    mythic_profile: flatProfile(),
  });

type Packages = (readonly [string, Record<string, unknown>])[];

/**
 * A game holding one boss and the items it creates. A created item holds the draft already, so the save
 * has nothing to send and each test looks at creation and linking alone. `hooks` turn one answer bad.
 */
class RewardGame extends ScriptedSession {
  boss: MobRecord = mobRecord({ vnum: BOSS, mythic: null, mythics: [], bossSize: 6 });
  readonly items = new Map<number, ObjectRecord>();
  readonly tokens = new Map<string, number>();
  readonly hooks: Partial<Record<'new' | 'link', (data: Record<string, unknown>) => Packages | undefined>> =
    {};

  constructor(readonly template: ObjectRecord) {
    super('s1', 'telnet');
    this.gameApiUrl = 'wss://game.example/engine';
  }

  override gmcp(pkg: string, data?: unknown): void {
    super.gmcp(pkg, data as never);
    const params = (data ?? {}) as Record<string, unknown>;
    queueMicrotask(() => this.answer(this.respond(pkg, params)));
  }

  private respond(pkg: string, params: Record<string, unknown>): Packages {
    if (pkg === 'Builder.Get') {
      const record = params.kind === 'mob' ? this.boss : this.items.get(Number(params.vnum));
      return record
        ? [['Builder.Data', { ...record }]]
        : [['Builder.Result', { ok: false, message: 'There is no such prototype.' }]];
    }
    if (pkg === 'Builder.New') {
      const hooked = this.hooks.new?.(params);
      if (hooked) return hooked;
      const token = String(params.creationToken);
      const vnum = this.tokens.get(token) ?? Number(params.vnum);
      if (!this.tokens.has(token)) {
        this.tokens.set(token, vnum);
        this.items.set(vnum, { ...structuredClone(this.template), vnum, revision: 1 });
      }
      return [['Builder.New', { ok: true, vnum, message: `Created object #${vnum}.`, creationToken: token }]];
    }
    if (pkg === 'Builder.Set') {
      const hooked = this.hooks.link?.(params);
      if (hooked) return hooked;
      const source = Number(String(params.value).split(' ')[1]);
      const mythics = [...(this.boss.mythics ?? []), { source, chance: 600, override: false }];
      this.boss = {
        ...this.boss,
        mythics,
        mythic: mythics[0] ?? null,
        revision: (this.boss.revision ?? 0) + 1,
      };
      return [['Builder.Result', { ok: true, message: 'Saved.' }]];
    }
    return [['Builder.Result', { ok: false, message: `Unexpected ${pkg}.` }]];
  }

  sentOf(pkg: string) {
    return this.sent.filter((message) => message.pkg === pkg).map((message) => message.data);
  }
}

let game: RewardGame;
let client: BuilderClient;
const key = () => receiptKey(game, 'Tavrin', BOSS);

function creation(patch: Partial<Parameters<typeof createNamedReward>[0]> = {}) {
  return {
    client,
    meta,
    key: key(),
    options: options(),
    mob: BOSS,
    receipt: readReceipt(key()),
    draft: rewardDraft(),
    onReceipt: () => undefined,
    newToken: () => 'ab'.repeat(16),
    ...patch,
  };
}

beforeEach(() => {
  localStorage.clear();
  game = new RewardGame(rewardDraft());
  client = new BuilderClient(game);
});
afterEach(() => {
  client.dispose();
  vi.restoreAllMocks();
});

describe('creating a named reward', () => {
  it('creates the item under its token and number, links it at the default chance and ends the receipt', async () => {
    const seen: NamedRewardReceipt[] = [];
    expect(await createNamedReward(creation({ onReceipt: (receipt) => seen.push(receipt) }))).toBe(NEXT);
    expect(game.sentOf('Builder.New')).toEqual([
      expect.objectContaining({ kind: 'obj', zone: 32, vnum: NEXT, creationToken: 'ab'.repeat(16) }),
    ]);
    expect(game.sentOf('Builder.Set')).toEqual([
      expect.objectContaining({ kind: 'mob', vnum: BOSS, field: 'mythic', value: `add ${NEXT} default` }),
    ]);
    expect(seen.map((receipt) => receipt.progress?.itemSaved ?? 'none')).toEqual(['none', false, true]);
    expect(readReceipt(key())).toBeNull();
  });

  it('keys the receipt by the engine’s address when there is one, else by the window’s session', () => {
    expect(receiptKey(game, 'Tavrin', BOSS)).toBe('review.new-mythic:wss://game.example/engine:Tavrin:3201');
    expect(receiptKey({ id: 's4', gameApiUrl: null }, 'Tavrin', BOSS)).toBe(
      'review.new-mythic:s4:Tavrin:3201',
    );
  });

  it('stops before sending anything when browser storage does not keep the receipt', async () => {
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await expect(createNamedReward(creation())).rejects.toThrow(RECEIPT_NOT_STORED);
    expect(game.sentOf('Builder.New')).toEqual([]);
  });

  it('retries a creation whose answer was lost with the same token and number, and makes one item', async () => {
    game.hooks.new = () => {
      game.hooks.new = undefined;
      return [['Builder.Error', { message: 'The game did not answer.' }]];
    };
    await expect(createNamedReward(creation({ newToken: () => 'cd'.repeat(16) }))).rejects.toThrow(
      'The game did not answer.',
    );
    const kept = readReceipt(key());
    expect(kept).toMatchObject({ token: 'cd'.repeat(16), vnum: NEXT });
    // A new token now would be a second item; the receipt's must be used.
    expect(await createNamedReward(creation({ receipt: kept, newToken: () => 'ef'.repeat(16) }))).toBe(NEXT);
    expect(game.sentOf('Builder.New').map((sent) => [sent.creationToken, sent.vnum])).toEqual([
      ['cd'.repeat(16), NEXT],
      ['cd'.repeat(16), NEXT],
    ]);
    expect([...game.items.keys()]).toEqual([NEXT]);
  });

  it('leaves the item saved but unlinked when the boss changed between the save and the link', async () => {
    game.hooks.new = () => {
      game.hooks.new = undefined;
      game.boss = { ...game.boss, revision: 99 };
      return undefined;
    };
    await expect(createNamedReward(creation())).rejects.toThrow(bossChangedBeforeLink(NEXT));
    expect(readReceipt(key())?.progress).toMatchObject({ itemSaved: true });
    expect(game.sentOf('Builder.Set')).toEqual([]);
  });

  it('does not link again when the boss already lists the item', async () => {
    game.hooks.link = () => [['Builder.Result', { ok: false, message: 'Lost on the way back.' }]];
    await expect(createNamedReward(creation())).rejects.toThrow(linkRefused(NEXT, 'Lost on the way back.'));
    game.boss = { ...game.boss, mythics: [{ source: NEXT, chance: 600 }] };
    game.hooks.link = undefined;
    expect(await createNamedReward(creation())).toBe(NEXT);
    expect(game.sentOf('Builder.Set')).toHaveLength(1);
  });

  it.each<[string, (g: RewardGame) => void, Partial<Parameters<typeof createNamedReward>[0]>, string]>([
    [
      'a zone without a free number',
      () => undefined,
      { options: options({ nextVnum: null }) },
      NO_FREE_NUMBER,
    ],
    ['a boss without a size', (g) => (g.boss = { ...g.boss, bossSize: null }), {}, BOSS_SIZE_NEEDED],
    [
      'a boss whose drops this game cannot edit',
      (g) => (g.boss = { ...g.boss, unavailableFields: ['mythic'] }),
      {},
      BOSS_SIZE_NEEDED,
    ],
    [
      'a boss size other than the options’',
      (g) => (g.boss = { ...g.boss, bossSize: 9 }),
      {},
      BOSS_SIZE_CHANGED,
    ],
    [
      'a game that answers another token',
      (g) =>
        (g.hooks.new = () => [['Builder.New', { ok: true, vnum: 3251, message: '', creationToken: 'x' }]]),
      {},
      cannotResume(3251),
    ],
    [
      'a game that refuses the creation',
      (g) =>
        (g.hooks.new = () => [
          ['Builder.New', { ok: false, vnum: -1, message: 'Object #3250 already exists.' }],
        ]),
      {},
      'Object #3250 already exists.',
    ],
    [
      'a link the boss does not show afterwards',
      (g) => (g.hooks.link = () => [['Builder.Result', { ok: true, message: 'Saved.' }]]),
      {},
      linkUnverified(NEXT),
    ],
    [
      'a boss whose size was cleared after the receipt',
      (g) =>
        (g.hooks.new = () => {
          g.hooks.new = undefined;
          g.boss = { ...g.boss, bossSize: null };
          return undefined;
        }),
      {},
      sizeNeededBeforeLink(NEXT),
    ],
  ])('stops with a sentence for %s', async (_case, arrange, patch, message) => {
    arrange(game);
    await expect(createNamedReward(creation(patch))).rejects.toThrow(message);
  });

  it('refuses to link an item changed after its save, and a progress that needs a refresh', async () => {
    game.hooks.link = () => [['Builder.Result', { ok: false, message: 'Busy.' }]];
    await expect(createNamedReward(creation())).rejects.toThrow(linkRefused(NEXT, 'Busy.'));
    const item = game.items.get(NEXT);
    if (item) game.items.set(NEXT, { ...item, short: 'Someone else’s fang', revision: 2 });
    await expect(createNamedReward(creation())).rejects.toThrow(itemChangedAfterSave(NEXT));
    const kept = readReceipt(key());
    if (!kept?.progress) throw new Error('The receipt lost its progress.');
    const stale = { ...kept, progress: { ...kept.progress, refreshRequired: true } };
    await expect(createNamedReward(creation({ receipt: stale }))).rejects.toThrow(REFRESH_FIRST);
  });

  it('checks the draft before anything is stored or sent', async () => {
    await expect(createNamedReward(creation({ draft: { ...rewardDraft(), minlevel: 45 } }))).rejects.toThrow(
      'Choose a minimum level from 0 to 39.',
    );
    expect(readReceipt(key())).toBeNull();
    expect(game.sent).toEqual([]);
  });
});
