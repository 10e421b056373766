// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BossReview, ReviewWorkflow } from './reviewPage';
import { approvalAction, approvalLines, approvalState, guidedLine } from './reviewTexts';

function shown(fields: Partial<BossReview> = {}): BossReview {
  return {
    key: 'fight:3263',
    kind: 'fight',
    vnum: 3263,
    name: 'the goblin chieftain',
    approved: {},
    changed: false,
    archived: false,
    needsWork: '',
    recommendations: 0,
    version: 2,
    fingerprint: 'f',
    content: {},
    display: {},
    ...fields,
  };
}

const flow = (owner: string, state: ReviewWorkflow['state']) => ({ workflow: { owner, state } });

describe('the approval box', () => {
  it.each<[string, Partial<BossReview>, boolean, string, string | null, boolean]>([
    ['my unready work', flow('Oskel', 'todo'), false, 'Ready for review', 'Ready', true],
    ['my unready work while busy', flow('Oskel', 'todo'), true, 'Ready for review', 'Ready', false],
    ['the other’s unready work', flow('Tavrin', 'todo'), false, 'Waiting for Tavrin', null, false],
    ['the other’s submitted work', flow('Tavrin', 'review'), false, 'Approve this version', 'Approve', true],
    ['a blocked review', flow('Tavrin', 'blocked'), false, 'Approve this version', 'Approve', false],
    ['an archived review', { archived: true }, false, 'Approve this version', 'Approve', false],
    [
      'work I approved',
      { ...flow('Tavrin', 'review'), approved: { Oskel: { at: 1 } } },
      false,
      'Approved by you',
      null,
      false,
    ],
  ])('offers Oskel for %s', (_, fields, busy, label, op, enabled) => {
    expect(approvalAction(shown(fields), 'Oskel', busy)).toEqual({ label, op, enabled });
  });

  it.each<[Partial<BossReview>, string]>([
    [{ needsWork: 'Too much HP.', approved: { Tavrin: { at: 1 }, Oskel: { at: 1 } } }, 'Needs work'],
    [{ approved: { Tavrin: { at: 1 }, Oskel: { at: 1 } } }, 'Both approved'],
    [{ approved: { Tavrin: { at: 1 } } }, 'Awaiting review'],
  ])('heads the box %#', (fields, state) => {
    expect(approvalState(shown(fields))).toBe(state);
  });

  it('lists each reviewer’s approval time', () => {
    expect(approvalLines(shown({ approved: { Oskel: { at: 5 } } }), (at) => `at ${String(at)}`)).toEqual([
      ['Tavrin', 'Awaiting review'],
      ['Oskel', 'Approved at 5'],
    ]);
  });
});

describe('the guided line', () => {
  it.each<[string, boolean, 'todo' | 'review', number, string]>([
    ['Tavrin', true, 'todo', 3, 'Tavrin · Set group sizes first · 3 left'],
    ['Tavrin', true, 'todo', 0, 'Tavrin · Prepare gear and drops'],
    ['Oskel', true, 'todo', 0, 'Oskel · Prepare assigned fights'],
    ['Oskel', true, 'review', 0, 'Oskel · Review the other person’s finished work'],
    ['Oskel', false, 'todo', 0, 'Reviewing as Oskel · 4 bosses need your review'],
  ])('reads for %s (workflow %s, %s, %s sizes left)', (me, workflow, tab, left, line) => {
    expect(guidedLine(me, workflow, tab, left, 4)).toBe(line);
  });
});
