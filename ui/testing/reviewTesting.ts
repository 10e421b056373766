/** A Review Desk page as the game sends it, for the desk's tests and the workbench. */
import type { BossReview, ReviewPage, ReviewSummary } from '../build/review/reviewPage';
import { ScriptedSession } from './builderTesting';
import { engineReply } from './editModelTesting';

const at = 1_765_650_000;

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
    display: {},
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
