import { describe, expect, it } from 'vitest';
import {
  builderTransports,
  freshGame,
  type BuilderLogin,
  type BuilderTestClient,
} from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';
import { NOT_REVIEWER, REVIEW_MOVED } from '../game/review-desk';

const game = freshGame();
const CHIEFTAIN = 3263;
const FIGHT = `fight:${CHIEFTAIN}`;

const tavrin = (how?: BuilderLogin) => game.login('Tavrin', 'firstpass', how);
const oskel = (how?: BuilderLogin) => game.login('Oskel', 'secondpass', how);

/** What a review request answered: the page, or the refusal's sentence. */
async function review(client: BuilderTestClient, op: string, params: Frame = {}): Promise<Frame | string> {
  const answer = await client.ask(`Builder.Reviews.${op}`, params, ['Builder.Reviews']);
  const result = answer.get('Builder.Result');
  if (result && result['ok'] === false) return String(result['message']);
  return answer.get('Builder.Reviews') ?? 'no page';
}

async function pageOf(client: BuilderTestClient, params: Frame = {}): Promise<Frame> {
  const page = await review(client, 'Get', { mob: CHIEFTAIN, archived: false, key: '', ...params });
  if (typeof page === 'string') throw new Error(page);
  return page;
}

const detailOf = (page: Frame, key: string) =>
  (page['detail'] as Frame[]).find((row) => row['key'] === key) ?? {};
const bossOf = (page: Frame) => (page['mobs'] as Frame[]).find((row) => row['vnum'] === CHIEFTAIN) ?? {};

/** The shown review's identity, as the desk sends it with every change. */
const shown = (page: Frame, key = FIGHT) => {
  const row = detailOf(page, key);
  return { mob: CHIEFTAIN, key, version: row['version'], fingerprint: row['fingerprint'] };
};

function save(field: string, value: string): void {
  const outcome = game.sim.game.prototypes.set(
    { kind: 'mob', vnum: CHIEFTAIN, field, value },
    'Vorhal',
    'telnet',
  );
  if (!outcome.ok) throw new Error(outcome.message);
}

describe.each(builderTransports)('the Review Desk over %s', (_, how) => {
  it('answers only the two reviewers’ implementors', async () => {
    const vorhal = await game.vorhal(how);
    expect(await review(vorhal, 'Get', { mob: null })).toBe(NOT_REVIEWER);
    const page = await pageOf(await tavrin(how));
    expect(page).toMatchObject({ reviewer: 'Tavrin', reviewers: ['Tavrin', 'Oskel'], workflowEnabled: true });
  });

  it('holds a fight back until its group size is saved, then passes it from Oskel to Tavrin', async () => {
    const first = await tavrin(how);
    const second = await oskel(how);
    let page = await pageOf(second);
    expect(bossOf(page)).toMatchObject({ bossSize: null, keys: [FIGHT] });
    expect(detailOf(page, FIGHT)).toMatchObject({
      version: 1,
      recommendations: 1,
      workflow: { owner: 'Oskel', state: 'blocked' },
    });
    expect(await review(second, 'Ready', shown(page))).toBe(
      'Save this boss’s group size before preparing its fight.',
    );

    save('bosssize', '6');
    expect(await review(second, 'Ready', shown(page))).toBe(REVIEW_MOVED);
    page = await pageOf(second);
    expect(await review(first, 'Ready', shown(page))).toBe('Only Oskel marks this work ready for review.');
    page = (await review(second, 'Ready', shown(page))) as Frame;
    expect(detailOf(page, FIGHT)).toMatchObject({
      version: 2,
      approved: { Oskel: {} },
      workflow: { owner: 'Oskel', state: 'review', ready: {} },
    });

    page = (await review(first, 'Approve', shown(await pageOf(first)))) as Frame;
    expect(Object.keys(detailOf(page, FIGHT)['approved'] as Frame)).toEqual(['Oskel', 'Tavrin']);
    expect(
      (page['events'] as Frame[]).map((event) => [
        event['kind'],
        event['actor'],
        (event['data'] as Frame)['version'],
      ]),
    ).toEqual([
      ['approved', 'Tavrin', 2],
      ['ready', 'Oskel', 2],
    ]);
    expect(await review(first, 'Approve', shown(page))).toBe('You have already approved this version.');

    // A gameplay change reopens both approvals on a new version.
    save('hitroll', '9');
    expect(detailOf(await pageOf(first), FIGHT)).toMatchObject({
      version: 3,
      approved: {},
      changed: true,
      workflow: { state: 'todo' },
    });
  });

  it('keeps notes for the other reviewer until that reviewer marks them addressed', async () => {
    const first = await tavrin(how);
    const second = await oskel(how);
    const page = await pageOf(first);
    expect(await review(first, 'Comment', { ...shown(page), text: '   ', notify: true })).toBe(
      'Write a note of at most 4000 characters.',
    );
    await review(first, 'Comment', { ...shown(page), text: 'Check the chieftain’s armour.', notify: true });
    await review(first, 'Comment', { ...shown(page), text: 'Just a thought.', notify: false });
    const forOskel = await pageOf(second);
    expect(bossOf(forOskel)['comments']).toBe(1);
    expect(bossOf(await pageOf(first))['comments']).toBe(0);
    const note = (forOskel['events'] as Frame[]).find((event) => event['assignee'] === 'Oskel') ?? {};
    expect(note).toMatchObject({ kind: 'comment', actor: 'Tavrin', character: 'Tavrin', resolved: false });
    expect(await review(first, 'Resolve', { event: note['id'] })).toBe(
      'Only Oskel marks this note addressed.',
    );
    const after = (await review(second, 'Resolve', { mob: CHIEFTAIN, event: note['id'] })) as Frame;
    expect(bossOf(after)['comments']).toBe(0);
    expect(await review(second, 'Resolve', { event: note['id'] })).toBe('This note is already addressed.');
  });
});

describe('named rewards on the Review Desk', () => {
  it('reviews the item and its drop, proposes a profile, and archives reviews whose source is gone', async () => {
    const first = await tavrin();
    save('mythic', '3224 5%');
    let page = await pageOf(first);
    expect(bossOf(page)['keys']).toEqual([FIGHT, 'item:3224', `drop:${CHIEFTAIN}:3224`]);
    expect(detailOf(page, 'item:3224')).toMatchObject({
      kind: 'item',
      workflow: { owner: 'Tavrin', state: 'todo' },
    });
    const proposal = (page['proposals'] as Frame[])[0] ?? {};
    expect(proposal).toMatchObject({
      key: 'item:3224',
      vnum: 3224,
      state: 'pending',
      disposition: 'activate_and_rework',
    });
    const asked = {
      key: 'item:3224',
      proposalId: proposal['id'],
      sourceFingerprint: proposal['sourceFingerprint'],
    };
    expect(await review(first, 'CheckProposal', { ...asked, sourceFingerprint: 'old' })).toMatch(
      /^The item changed/,
    );
    page = (await review(first, 'CheckProposal', asked)) as Frame;
    expect((detailOf(page, 'item:3224')['proposal'] as Frame)['draft']).toBeTruthy();
    page = (await review(first, 'IgnoreProposal', asked)) as Frame;
    expect((page['proposals'] as Frame[])[0]).toMatchObject({ state: 'ignored' });

    save('mythic', 'off');
    page = await pageOf(first);
    expect(bossOf(page)['keys']).toEqual([FIGHT]);
    expect((page['archived'] as Frame[]).map((row) => row['key'])).toEqual([
      'item:3224',
      `drop:${CHIEFTAIN}:3224`,
    ]);
  });
});
