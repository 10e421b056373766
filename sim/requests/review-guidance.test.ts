import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

const game = freshGame();
const CHIEFTAIN = 3263;
const REWARD = 3225;

async function pageOf(client: BuilderTestClient, params: Frame = {}): Promise<Frame> {
  const answer = await client.ask(
    'Builder.Reviews.Get',
    { mob: CHIEFTAIN, archived: false, key: '', ...params },
    ['Builder.Reviews'],
  );
  const page = answer.get('Builder.Reviews');
  if (!page) throw new Error(String(answer.get('Builder.Result')?.['message']));
  return page;
}

const detailOf = (page: Frame, key: string) =>
  (page['detail'] as Frame[]).find((row) => row['key'] === key) ?? {};

function save(field: string, value: string): void {
  const outcome = game.sim.game.prototypes.set(
    { kind: 'mob', vnum: CHIEFTAIN, field, value },
    'Vorhal',
    'engine',
  );
  if (!outcome.ok) throw new Error(outcome.message);
}

type Guidance = {
  partySize: number;
  findings: { id: string; level: string; current?: unknown; recommended?: unknown; source: string }[];
  comparison: { field: string; current: unknown; recommended: unknown }[];
};

describe.each(builderTransports)('the Review Desk’s guidance over %s', (_, how) => {
  it.each([
    // [party size asked, the guide's level, its armor, its gold]
    [3, 20, -20, 800],
    [6, 25, -40, 2000],
    [12, 35, -80, 4400],
  ])('compares the fight with the guide for a party of %i', async (size, level, armor, gold) => {
    save('bosssize', '6');
    const page = await pageOf(await game.login('Oskel', 'secondpass', how), { partySize: size });
    const guidance = detailOf(page, `fight:${CHIEFTAIN}`)['guidance'] as Guidance;
    expect(guidance.partySize).toBe(size);
    const guide = Object.fromEntries(guidance.comparison.map((row) => [row.field, row.recommended]));
    expect(guide).toMatchObject({ level, armor, gold });
    for (const finding of guidance.findings.filter((each) => each.id.startsWith('stat-')))
      expect(finding.source).toBe(`${size}-character boss guide`);
  });

  it('drops a stat’s finding once the saved value matches the guide', async () => {
    save('bosssize', '6');
    const oskel = await game.login('Oskel', 'secondpass', how);
    const findings = async () =>
      (detailOf(await pageOf(oskel), `fight:${CHIEFTAIN}`)['guidance'] as Guidance).findings;
    expect((await findings()).find((finding) => finding.id === 'stat-armor')).toMatchObject({
      level: 'review',
      recommended: -40,
    });
    save('armor', '-40');
    expect((await findings()).map((finding) => finding.id)).not.toContain('stat-armor');
  });

  it('shows a reward’s drop rows with the chance the boss rolls and the zone’s Forged rule', async () => {
    save('bosssize', '9');
    save('mythic', `set ${REWARD} 12.5`);
    const zone = game.sim.game.world.zoneOf(CHIEFTAIN);
    if (!zone) throw new Error('The chieftain has no zone.');
    game.sim.game.zoneSettings(zone.vnum).forge = { theme: 'frost', chance: 55, cap: 'ultra' };
    const tavrin = await game.login('Tavrin', 'firstpass', how);
    const display = () =>
      pageOf(tavrin).then((page) => detailOf(page, `drop:${CHIEFTAIN}:${REWARD}`)['display'] as Frame);
    expect(await display()).toMatchObject({
      item: REWARD,
      randomForge: { override: null, zone: { theme: 'frost', chance: 55 } },
      rows: [{ chance: 12.5, frequency: 100, mode: 'override', recommendedBossSize: 9 }],
    });
    save('mythic', `set ${REWARD} 12.5 default`);
    expect(((await display())['rows'] as Frame[])[0]).toMatchObject({ chance: 80, mode: 'default' });
  });
});
