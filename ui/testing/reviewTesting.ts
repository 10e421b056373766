/** A Review Desk page as the game sends it, for the desk's tests and the workbench. */
import type { BossReview, ReviewPage, ReviewSummary } from '../build/review/reviewPage';
import type { PrototypeRecord } from '../build/model/prototypeRecord';
import { bossCatalogAnswer } from './bossTesting';
import { ScriptedSession } from './builderTesting';
import { bossMob } from './lootTesting';
import { mobMeta } from './mobFormTesting';
import { engineReply } from './editModelTesting';

const at = 1_765_650_000;

/** The chieftain's fight as the game shows it: combat numbers, two procedures and his throne cave. */
const chieftainFight = {
  bossSize: 6,
  mob: {
    level: 30,
    hitDice: { count: 20, size: 10, bonus: 900 },
    damageDice: { count: 4, size: 8, bonus: 10 },
    armorClass: -30,
    hitroll: 12,
    experience: 50000,
    gold: 2000,
    position: 'standing',
    defaultPosition: 'standing',
    actionFlags: 'SNTNL ISNPC',
    affectFlags: 'SANCT',
    alignment: -600,
    description: 'He wears a crown of bent nails.',
  },
  specs: [
    { name: 'mob_cleave', freq: 30, term: false, num: [120, 0, 0, 0, 0] },
    { name: 'pzar_maximus', freq: 10, term: true, num: [20, 10, 50, 3, 0] },
  ],
  rooms: [{ room: 3263, definition: { name: 'The throne cave' }, equipped: ['a crown of bent nails'] }],
};

/** The guide's checks of the chieftain for six characters: his armor is off, and a note on counterplay. */
const chieftainGuidance = {
  partySize: 6,
  findings: [
    {
      id: 'stat-armor',
      level: 'review' as const,
      title: 'Armor differs from the guide',
      reason: 'A boss for 6 characters is tuned to the guide’s armor.',
      current: -30,
      recommended: -80,
      source: '6-character boss guide',
    },
    {
      id: 'counterplay',
      level: 'reference' as const,
      title: 'Abilities and counterplay',
      reason: 'The boss runs mob_cleave, pzar_maximus; playtest how the party answers each.',
      source: 'Encounter design notes',
    },
  ],
  comparison: [
    { field: 'armor', current: -30, recommended: -80 },
    { field: 'hitPoints', current: 1010, recommended: '6000–9000' },
  ],
};

/** Two bosses of the Glimmer Cave: the chieftain's fight ready for Tavrin, the spider not yet sized. */
export function reviewPageFixture(reviewer: 'Tavrin' | 'Oskel' = 'Tavrin'): ReviewPage {
  const fight = {
    key: 'fight:3263',
    kind: 'fight' as const,
    vnum: 3263,
    name: 'the goblin chieftain',
    approved: { Oskel: { at } },
    changed: false,
    archived: false,
    needsWork: '',
    recommendations: 0,
    workflow: { owner: 'Oskel', state: 'review' as const, ready: { at } },
  };
  const item = {
    key: 'item:3224',
    kind: 'item' as const,
    vnum: 3224,
    name: 'a chieftain’s war totem',
    approved: {},
    changed: false,
    archived: false,
    needsWork: '',
    recommendations: 0,
    workflow: { owner: 'Tavrin', state: 'todo' as const },
  };
  const spider = {
    ...fight,
    key: 'fight:3260',
    vnum: 3260,
    name: 'a poisonous spider',
    approved: {},
    recommendations: 1,
    workflow: { owner: 'Oskel', state: 'blocked' as const },
  };
  const detail = (summary: ReviewSummary, version: number): BossReview => ({
    ...summary,
    version,
    fingerprint: `f${version}`,
    content: {},
    display: summary.kind === 'fight' ? chieftainFight : {},
    ...(summary.kind === 'fight' && { guidance: chieftainGuidance }),
  });
  return {
    reviewer,
    reviewers: ['Tavrin', 'Oskel'],
    workflowEnabled: true,
    mobs: [
      {
        vnum: 3263,
        name: 'the goblin chieftain',
        zone: 32,
        zoneName: 'The Glimmer Cave',
        bossSize: 6,
        comments: reviewer === 'Tavrin' ? 1 : 0,
        keys: [fight.key, item.key],
        reviews: [fight, item],
      },
      {
        vnum: 3260,
        name: 'a poisonous spider',
        zone: 32,
        zoneName: 'The Glimmer Cave',
        bossSize: 9,
        comments: 0,
        keys: [spider.key],
        reviews: [spider],
      },
    ],
    detail: [detail(fight, 2), detail(item, 1), detail(spider, 1)],
    events: [
      {
        id: 2,
        key: 'fight:3263',
        kind: 'comment',
        actor: 'Oskel',
        character: 'Oskel',
        at,
        data: { text: 'The breath hits hard for six; check the hit points.' },
        assignee: 'Tavrin',
        resolved: false,
      },
      {
        id: 1,
        key: 'fight:3263',
        kind: 'ready',
        actor: 'Oskel',
        character: 'Oskel',
        at,
        data: { version: 2 },
      },
    ],
    proposals: [
      {
        id: 'proposal-3224',
        key: 'item:3224',
        vnum: 3224,
        name: 'a chieftain’s war totem',
        zone: 32,
        zoneName: 'The Glimmer Cave',
        slot: 'hold',
        archetype: 'warder',
        disposition: 'activate_and_rework',
        state: 'pending',
      },
    ],
    proposalLibrary: { manualCount: 0, error: '' },
    archived: [
      { ...item, key: 'drop:3263:3090', kind: 'drop', vnum: 3090, name: 'a cracked idol', archived: true },
    ],
    catalog: [],
  };
}

/** A connected implementor whose game answers every review request with `page`, detailing the asked boss. */
export function reviewSession(page: ReviewPage = reviewPageFixture(), id = 's1'): ScriptedSession {
  const session = new ScriptedSession(id, 'direct', async (_, params) => {
    const keys = page.mobs.find((boss) => boss.vnum === params['mob'])?.keys ?? [params['proposalKey']];
    const detail = page.detail.filter((review) => keys.includes(review.key));
    return engineReply([['Builder.Reviews', { ...page, detail }]]);
  });
  session.update({ status: { name: page.reviewer, level: 40, builder: false } });
  return session;
}

/**
 * A reviewer's session whose game also answers the review editor: the builder catalogues with boss sizes
 * and stat guidelines, the saved prototypes of `records` and the procedure catalogue.
 */
export function reviewEditorSession(
  records: readonly PrototypeRecord[] = [bossMob({ vnum: 3263, bossSize: null })],
  page: ReviewPage = reviewPageFixture(),
  meta: Record<string, unknown> = mobMeta(),
): ScriptedSession {
  const session = reviewSession(page);
  const send = session.gmcp.bind(session);
  const replies: Record<string, (data: Record<string, unknown>) => [string, Record<string, unknown>][]> = {
    'Builder.Zones': () => [
      ['Builder.Zones', { zones: [], here: 3263 }],
      ['Builder.Meta', { ...meta }],
    ],
    'Builder.ZoneOverview': () => [['Builder.ZoneOverview', { rows: [], more: false }]],
    'Builder.Specs.Catalog': () => [['Builder.Specs.Catalog', { ...bossCatalogAnswer, more: false }]],
    'Builder.Get': ({ kind, vnum }) => {
      const found = records.find((record) => record.kind === kind && record.vnum === vnum);
      return found
        ? [['Builder.Data', structuredClone(found) as unknown as Record<string, unknown>]]
        : [['Builder.Result', { ok: false, message: `There is no ${String(kind)} #${String(vnum)}.` }]];
    },
  };
  session.gmcp = (pkg, data) => {
    send(pkg, data);
    const reply = replies[pkg];
    queueMicrotask(() => session.answer(reply ? reply((data ?? {}) as Record<string, unknown>) : []));
  };
  return session;
}
