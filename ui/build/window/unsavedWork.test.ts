// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { builderMeta } from '../../testing/mythicTesting';
import { mobRecord } from '../../testing/prototypeRecords';
import {
  discardedViews,
  editsFingerprint,
  guardDecision,
  type GuardDecision,
  type ViewWorks,
} from './unsavedWork';

const views = (...flags: [string, boolean, boolean][]): ViewWorks =>
  new Map(flags.map(([name, dirty, busy]) => [name, { dirty, busy }]));

describe('the guard', () => {
  it.each<[string, boolean, boolean, ViewWorks, GuardDecision]>([
    ['nothing unsaved', false, false, views(), 'go'],
    ['a clean view', false, false, views(['Scripts', false, false]), 'go'],
    ['an edited draft', false, true, views(), 'ask'],
    ["a view's own draft", false, false, views(['Assemblies', true, false]), 'ask'],
    ['the window busy', true, true, views(), 'blocked'],
    ['a view busy', false, true, views(['Scripts', false, true]), 'blocked'],
  ])('with %s decides %s', (_, busy, draftHasEdits, work, decision) => {
    expect(guardDecision({ busy, draftHasEdits, views: work })).toBe(decision);
  });

  it("discarding clears the views' drafts and leaves their requests running", () => {
    expect(discardedViews(views(['Scripts', true, false], ['Assemblies', true, true]))).toEqual(
      views(['Scripts', false, false], ['Assemblies', false, true]),
    );
  });
});

describe('the edits of a draft', () => {
  const saved = mobRecord();

  it.each<[string, Parameters<typeof editsFingerprint>[0], boolean]>([
    ['nothing open', null, false],
    ['an untouched draft', { saved, draft: saved, staged: null }, false],
    [
      'flags merely reordered',
      { saved, draft: { ...saved, flags: ['AGGRESSIVE', 'SENTINEL'] }, staged: null },
      false,
    ],
    ['a changed level', { saved, draft: { ...saved, level: 20 }, staged: null }, true],
    ['a staged copy', { saved, draft: saved, staged: { mode: 'copy', source: 3202, base: saved } }, true],
  ])('with %s has edits: %s', (_, open, edited) => {
    expect(editsFingerprint(open, builderMeta()) !== '').toBe(edited);
  });
});
