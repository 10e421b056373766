import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';
import { PROPOSAL_STALE } from '../game/review-desk';
import { applyNames, extraFlags } from '../game/builder-catalogue';

const CHIEFTAIN = 3263;
const ITEM = 3224;
const KEY = `item:${ITEM}`;

async function review(client: BuilderTestClient, op: string, params: Frame = {}): Promise<Frame | string> {
  const answer = await client.ask(`Builder.Reviews.${op}`, params, ['Builder.Reviews']);
  const result = answer.get('Builder.Result');
  if (result && result['ok'] === false) return String(result['message']);
  return answer.get('Builder.Reviews') ?? 'no page';
}

const detailOf = (page: Frame | string, key: string): Frame =>
  typeof page === 'string' ? {} : ((page['detail'] as Frame[]).find((row) => row['key'] === key) ?? {});
const proposalOf = (page: Frame | string): Frame =>
  typeof page === 'string' ? {} : ((page['proposals'] as Frame[]).find((row) => row['key'] === KEY) ?? {});

describe.each(builderTransports)('gear reviews and item suggestions over %s', (_, how) => {
  const game = freshGame();
  const setItem = (field: string, value: string) => {
    const outcome = game.sim.game.prototypes.set(
      { kind: 'obj', vnum: ITEM, field, value },
      'Vorhal',
      'telnet',
    );
    if (!outcome.ok) throw new Error(outcome.message);
  };
  const itemDef = () => {
    const def = game.sim.game.world.itemDefs.get(ITEM);
    if (!def) throw new Error('the item exists');
    return def;
  };
  const bits = (flags: readonly string[]) =>
    String(
      flags.reduce((sum, flag) => sum + (extraFlags.includes(flag) ? 2 ** extraFlags.indexOf(flag) : 0), 0),
    );

  /** The chieftain drops the item as a named reward at 5%. */
  const reward = () => {
    const boss = game.sim.game.prototypes.set(
      { kind: 'mob', vnum: CHIEFTAIN, field: 'mythic', value: `${ITEM} 5%` },
      'Vorhal',
      'telnet',
    );
    if (!boss.ok) throw new Error(boss.message);
  };

  it('shows the item and its drop as the game holds them, and suggests a change made from the item', async () => {
    reward();
    const tavrin = await game.login('Tavrin', 'firstpass', how);
    const page = await review(tavrin, 'Get', { mob: CHIEFTAIN, archived: false, key: '' });
    const item = itemDef();
    const state = {
      values: [0, 1, 2, 3].map((i) => item.values[i] ?? 0).concat(item.level),
      extraFlags: bits(item.flags ?? []),
      affects: (item.applies ?? []).map((apply) => ({
        location: applyNames.indexOf(apply.stat),
        modifier: apply.by,
      })),
      keywords: item.keywords,
    };
    expect(detailOf(page, KEY)['display']).toMatchObject({
      object: state,
      context: { mythicProfile: null, generationRules: { coreLow: [0, 50, 65, 80, 95, 105, 120] } },
    });
    expect(detailOf(page, `drop:${CHIEFTAIN}:${ITEM}`)['display']).toMatchObject({
      item: ITEM,
      rows: [{ chance: 5, frequency: 100, mode: 'override', recommendedBossSize: null }],
      randomForge: { level: game.sim.game.world.mobDefs.get(CHIEFTAIN)?.level },
    });
    const proposal = proposalOf(page);
    const first = state.affects[0];
    expect(proposal).toMatchObject({
      key: KEY,
      proposalId: `proposal-${ITEM}`,
      objectRevision: game.sim.game.prototypes.revision('obj', ITEM),
      state: 'pending',
      disposition: 'activate_and_rework',
      carriers: [{ vnum: CHIEFTAIN, chances: [{ percent: 5 }] }],
      draft: {
        before: state,
        after: {
          extraFlags: bits([...(item.flags ?? []), (item.flags ?? []).includes('MAG') ? 'GLOW' : 'MAG']),
          affects: first
            ? [{ ...first, modifier: first.modifier + 1 }, ...state.affects.slice(1)]
            : [{ location: applyNames.indexOf('HIT'), modifier: 5 }],
          keywords: `${item.keywords} relic`,
        },
      },
    });
    expect((proposal['draft'] as Frame)['profile']).toMatchObject({
      weights: [500000, 260000, 150000, 70000, 19000, 1000],
    });
  });

  it('shares dismissals between the reviewers, and refuses a suggestion once its item moved on', async () => {
    reward();
    const tavrin = await game.login('Tavrin', 'firstpass', how);
    const oskel = await game.login('Oskel', 'secondpass', how);
    const page = await review(oskel, 'Get', { mob: null, archived: false, key: '', proposalKey: KEY });
    const proposal = proposalOf(page);
    const asked = {
      key: KEY,
      proposalId: proposal['proposalId'],
      sourceFingerprint: proposal['sourceFingerprint'],
    };

    const checked = await review(tavrin, 'CheckProposal', asked);
    expect((detailOf(checked, KEY)['proposal'] as Frame)['draft']).toEqual(proposal['draft']);
    expect(proposalOf(await review(oskel, 'IgnoreProposal', asked))).toMatchObject({ state: 'ignored' });
    expect(proposalOf(await review(tavrin, 'Get', { mob: CHIEFTAIN }))).toMatchObject({ state: 'ignored' });
    expect(proposalOf(await review(tavrin, 'RestoreProposal', asked))).toMatchObject({ state: 'pending' });

    setItem('keywords', `${itemDef().keywords} dented`);
    expect(await review(tavrin, 'CheckProposal', asked)).toBe(PROPOSAL_STALE);
    expect(proposalOf(await review(oskel, 'Get', { mob: CHIEFTAIN }))).toMatchObject({
      state: 'stale',
      stale: true,
    });
  });
});
