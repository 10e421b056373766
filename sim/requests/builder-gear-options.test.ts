import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, getRecord, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';
import { NOT_REVIEWER } from '../game/review-desk';
import { NO_SUCH_BOSS, NO_SUCH_SLOT } from '../game/gear-options';

const game = freshGame();
const CHIEFTAIN = 3263;

const tavrin = (how: (typeof builderTransports)[number][1]) => game.login('Tavrin', 'firstpass', how);

function save(kind: 'mob' | 'obj', vnum: number, field: string, value: string): void {
  const outcome = game.sim.game.prototypes.set({ kind, vnum, field, value }, 'Vorhal', 'engine');
  if (!outcome.ok) throw new Error(outcome.message);
}

async function options(client: BuilderTestClient, params: Frame): Promise<Frame | string> {
  const answer = await client.ask('Builder.Reviews.GearOptions', params, ['Builder.Reviews.GearOptions']);
  const result = answer.get('Builder.Result');
  if (result && result['ok'] === false) return String(result['message']);
  return answer.get('Builder.Reviews.GearOptions') ?? 'no options';
}

async function setMob(client: BuilderTestClient, value: string): Promise<Frame | undefined> {
  const answer = await client.ask('Builder.Set', { kind: 'mob', vnum: CHIEFTAIN, field: 'mythic', value }, [
    'Builder.Result',
  ]);
  return answer.get('Builder.Result');
}

describe.each(builderTransports)('new named gear over %s', (_name, how) => {
  it('offers the boss’s zone, its next object number and the slot’s named gear, same zone first', async () => {
    // The leather cap of the town (level 1) and the chieftain's own crown (level 6) become named gear.
    save('obj', 3023, 'apply', '0 13 5');
    save('obj', 3023, 'mythic', 'on');
    save('obj', 3222, 'mythic', 'on');
    save('mob', CHIEFTAIN, 'bosssize', '6');
    const reviewer = await tavrin(how);
    const head = await options(reviewer, { mob: CHIEFTAIN, slot: 'HEAD' });
    expect(head).toMatchObject({
      zone: 32,
      bossSize: 6,
      templates: [
        {
          vnum: 3222,
          name: 'a dented iron crown',
          archetype: 'Damage',
          level: 6,
          stats: 'HITROLL +1, CHA -1',
          sameZone: true,
        },
        { vnum: 3023, name: 'a leather cap', archetype: 'Tank', level: 1, stats: 'HIT +5', sameZone: false },
      ],
      inspiration: 'The goblin chieftain rises from his throne of crates, snarling.',
    });
    expect(new Set((head as Frame)['existingNames'] as string[])).toEqual(
      new Set(['a leather cap', 'a dented iron crown']),
    );
    const created = await reviewer.ask('Builder.New', { kind: 'obj', zone: 32 }, ['Builder.New']);
    expect(created.get('Builder.New')).toMatchObject({ ok: true, vnum: (head as Frame)['nextVnum'] });
    expect(await options(reviewer, { mob: CHIEFTAIN, slot: 'WIELD' })).toMatchObject({ templates: [] });
  });

  it.each([
    [{ mob: 99999, slot: 'HEAD' }, NO_SUCH_BOSS],
    [{ mob: '3263', slot: 'HEAD' }, NO_SUCH_BOSS],
    [{ mob: CHIEFTAIN, slot: 'head; drop' }, NO_SUCH_SLOT],
    [{ mob: CHIEFTAIN }, NO_SUCH_SLOT],
  ])('refuses %j', async (params, message) => {
    expect(await options(await tavrin(how), params)).toBe(message);
  });

  it('answers only the reviewers', async () => {
    expect(await options(await game.vorhal(how), { mob: CHIEFTAIN, slot: 'HEAD' })).toBe(NOT_REVIEWER);
  });

  it('creates one item per creation token and adds it as a default drop once', async () => {
    const reviewer = await tavrin(how);
    const ask = { kind: 'obj', zone: 32, creationToken: '0123456789abcdef0123456789abcdef' };
    const zoneItems = () => [...game.sim.game.world.itemDefs.keys()].filter((n) => n >= 3200 && n <= 3299);
    const before = zoneItems().length;
    const first = (await reviewer.ask('Builder.New', ask, ['Builder.New'])).get('Builder.New');
    const again = (await reviewer.ask('Builder.New', ask, ['Builder.New'])).get('Builder.New');
    const vnum = Number(first?.['vnum']);
    expect(first).toMatchObject({ ok: true, creationToken: ask.creationToken });
    expect(again).toMatchObject({ ok: true, vnum, creationToken: ask.creationToken });
    expect(zoneItems()).toHaveLength(before + 1);
    expect(await setMob(reviewer, `add ${vnum} default`)).toMatchObject({
      ok: false,
      message: 'Save a boss group size before adding a default drop.',
    });
    save('mob', CHIEFTAIN, 'bosssize', '9');
    save('obj', 3222, 'mythic', 'on');
    save('mob', CHIEFTAIN, 'mythic', '3222 25%');
    expect(await setMob(reviewer, `add ${vnum} default`)).toMatchObject({ ok: true });
    expect(await setMob(reviewer, `add ${vnum} default`)).toMatchObject({
      ok: false,
      message: `This mobile already drops item #${vnum}.`,
    });
    expect(await setMob(reviewer, 'add 3222 twice')).toMatchObject({ ok: false });
    expect((await getRecord(reviewer, 'mob', CHIEFTAIN))['mythics']).toEqual([
      expect.objectContaining({ source: 3222, configuredChance: 250, override: true }),
      expect.objectContaining({ source: vnum, chance: 800, override: false }),
    ]);
  });
});
