// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  REVIEW_DESK_UPDATE_NEEDED,
  REVIEW_NEEDS_IMPLEMENTOR,
  REVIEW_REQUEST_FAILED,
  reviewRequest,
} from './reviewRequest';
import { ScriptedSession } from '../../testing/builderTesting';
import { engineReply } from '../../testing/editModelTesting';

const page = {
  reviewer: 'Tavrin',
  reviewers: ['Tavrin', 'Oskel'],
  workflowEnabled: true,
  mobs: [{ vnum: 3001 }],
  detail: [],
};

function implementor(reply: unknown, level = 40, target: 'telnet' | 'direct' = 'direct') {
  const session = new ScriptedSession('s1', target, async () => reply);
  session.update({ status: { name: 'Vorhal', level, builder: true } });
  return session;
}

describe('a Review Desk request', () => {
  it('asks "Builder.Reviews.<op>" and gives the page with its lists', async () => {
    const session = implementor(engineReply([['Builder.Reviews', page]]));
    const answer = await reviewRequest(session, 'Get', { mob: 3001, archived: false, key: '' });
    expect(session.requests).toEqual([
      { pkg: 'Builder.Reviews.Get', data: { mob: 3001, archived: false, key: '' } },
    ]);
    expect(answer).toEqual({ ...page, events: [], archived: [], catalog: [] });
  });

  it.each<[string, ReturnType<typeof implementor>, string]>([
    [
      'a session below implementor',
      implementor(engineReply([['Builder.Reviews', page]]), 39),
      REVIEW_NEEDS_IMPLEMENTOR,
    ],
    [
      'a telnet session',
      implementor(engineReply([['Builder.Reviews', page]]), 40, 'telnet'),
      REVIEW_NEEDS_IMPLEMENTOR,
    ],
    [
      'a refusal with its message',
      implementor(engineReply([['Builder.Result', { ok: false, message: 'Not yours.' }]])),
      'Not yours.',
    ],
    [
      'a refusal without one',
      implementor(engineReply([['Builder.Result', { ok: false }]])),
      REVIEW_REQUEST_FAILED,
    ],
    [
      'a reply without a page',
      implementor(engineReply([['Builder.Result', { ok: true }]])),
      REVIEW_DESK_UPDATE_NEEDED,
    ],
    [
      'a page without its detail list',
      implementor(engineReply([['Builder.Reviews', { ...page, detail: null }]])),
      REVIEW_DESK_UPDATE_NEEDED,
    ],
  ])('refuses %s', async (_, session, message) => {
    await expect(reviewRequest(session, 'Approve', {})).rejects.toThrow(message);
  });
});
