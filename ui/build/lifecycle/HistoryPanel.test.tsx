import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import type { RevisionEntry } from '../model/prototypeRecord';
import { HistoryButtons, HistoryPanel, type HistoryPanelProps } from './HistoryPanel';
import type { HistoryState } from './revisionHistory';
import type { HistoryView, PrototypeRef } from './revisionRules';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const created = Date.UTC(2026, 11, 1, 9, 30);
const entry = (id: number, before: unknown, after: unknown, when: unknown = created): RevisionEntry => ({
  id,
  summary: 'set level',
  actor: 'Vorhal',
  created: when as number,
  before,
  after,
});
const open: HistoryView = { kind: 'mob', vnum: 3201, deleted: false };
const state = (patch: Partial<HistoryState> = {}): HistoryState => ({
  view: open,
  rows: [],
  revision: 9,
  loading: false,
  error: '',
  ...patch,
});

function show(patch: Partial<HistoryPanelProps> = {}) {
  const props: HistoryPanelProps = {
    state: state(),
    busy: false,
    draftHasEdits: false,
    onRestore: vi.fn(),
    onClose: vi.fn(),
    ...patch,
  };
  rendered = renderInPage(<HistoryPanel {...props} />);
  return props;
}

const texts = (selector: string) =>
  Array.from(document.querySelectorAll(selector), (each) => each.textContent);
const buttons = () => Array.from(document.querySelectorAll('button'));

describe('the history panel', () => {
  it.each<[string, Partial<HistoryState>, string, string[]]>([
    ['an open prototype', {}, 'Saved revisions', ['No saved revisions yet.']],
    [
      'a deleted prototype',
      { view: { ...open, deleted: true } },
      'Deleted prototype #3201 history',
      [
        'Restoring this entry recovers only the prototype snapshot. Reset commands and room exits removed by deletion are separate changes and will stay removed.',
        'No saved revisions yet.',
      ],
    ],
    [
      'a history on its way',
      { loading: true, revision: null },
      'Saved revisions',
      ['Loading saved revisions…'],
    ],
    [
      'a history that could not be read',
      { error: 'Revision history requires the direct engine API.', revision: null },
      'Saved revisions',
      ['Revision history requires the direct engine API.'],
    ],
  ])('for %s says what it shows', (_, patch, heading, lines) => {
    const props = show({ state: state(patch) });
    const section = elementOf('section');
    expect(document.getElementById(section.getAttribute('aria-labelledby') ?? '')?.textContent).toBe(heading);
    expect(texts('.lifecycle-history-head span')).toEqual(
      patch.revision === null ? [] : ['Current revision 9'],
    );
    expect(texts('section > p')).toEqual(lines);
    act(() => buttons()[0].click());
    expect(buttons().map((each) => each.textContent)).toEqual(['Close']);
    expect(props.onClose).toHaveBeenCalled();
  });

  it('lists each entry with its time, its snapshot and a restore button', () => {
    const props = show({
      state: state({ rows: [entry(4, { level: 1 }, { level: 2 }), entry(2, null, { level: 1 }, 'soon')] }),
    });
    expect(texts('.lifecycle-revisions li > span')).toEqual([
      `#4 · set level · Vorhal · ${new Date(created).toLocaleString()}`,
      '#2 · set level · Vorhal · time unavailable',
    ]);
    expect(texts('summary')).toEqual(['View saved snapshot', 'View saved snapshot']);
    expect(JSON.parse(texts('pre')[0] ?? '')).toEqual({ before: { level: 1 }, after: { level: 2 } });
    expect(texts('pre')[0]).toContain('\n  "before": {\n    "level": 1\n  }');
    act(() => elementOf<HTMLButtonElement>('.lifecycle-revisions button').click());
    expect(props.onRestore).toHaveBeenCalledWith(entry(4, { level: 1 }, { level: 2 }));
  });

  it.each<[string, RevisionEntry, boolean, boolean, string, boolean, string]>([
    [
      'a change',
      entry(4, { level: 1 }, { level: 2 }),
      false,
      false,
      'Restore prior state',
      true,
      'Restore the state from before this revision; the restore is saved as a new revision.',
    ],
    [
      'a deletion',
      entry(5, { level: 2 }, null),
      false,
      false,
      'Restore prototype snapshot',
      true,
      'Restore only this prototype snapshot; separate reset and exit cleanup remains unchanged.',
    ],
    [
      'a deletion of a deleted prototype',
      entry(5, { level: 2 }, null),
      true,
      false,
      'Restore prototype snapshot',
      true,
      'Restore only this prototype snapshot; separate reset and exit cleanup remains unchanged.',
    ],
    [
      'a change of a deleted prototype',
      entry(4, { level: 1 }, { level: 2 }),
      true,
      false,
      'Restore prior state',
      false,
      'Only the deletion snapshot can restore a missing prototype.',
    ],
    [
      'the creation',
      entry(1, null, { level: 1 }),
      false,
      false,
      'Restore prior state',
      false,
      'This revision created the prototype and has no previous snapshot.',
    ],
    [
      'a snapshot that is a list',
      entry(3, [1, 2], { level: 1 }),
      false,
      false,
      'Restore prior state',
      false,
      'This revision created the prototype and has no previous snapshot.',
    ],
    [
      'a change while the draft has edits',
      entry(4, { level: 1 }, { level: 2 }),
      false,
      true,
      'Restore prior state',
      false,
      'Save or undo draft changes before restoring a saved revision.',
    ],
  ])('%s: %s', (_, row, deleted, draftHasEdits, label, enabled, tooltip) => {
    show({ state: state({ view: { ...open, deleted }, rows: [row] }), draftHasEdits });
    const restore = elementOf<HTMLButtonElement>('.lifecycle-revisions button');
    expect([restore.textContent, !restore.disabled, restore.title]).toEqual([label, enabled, tooltip]);
  });

  it('no restore starts while another action runs', () => {
    show({ state: state({ rows: [entry(4, { level: 1 }, { level: 2 })] }), busy: true });
    expect(elementOf<HTMLButtonElement>('.lifecycle-revisions button').disabled).toBe(true);
  });
});

describe('the history buttons', () => {
  const mob: PrototypeRef = { kind: 'mob', vnum: 3201 };
  const gone: PrototypeRef = { kind: 'obj', vnum: 3215 };

  it.each<[string, PrototypeRef | undefined, PrototypeRef | undefined, [string, HistoryView][]]>([
    ['a prototype open', mob, undefined, [['Revision history', { ...mob, deleted: false }]]],
    [
      'a prototype open after another was deleted',
      mob,
      gone,
      [
        ['Revision history', { ...mob, deleted: false }],
        ['Review deleted #3215', { ...gone, deleted: true }],
      ],
    ],
    [
      'nothing open after a deletion',
      undefined,
      gone,
      [['Review deletion history for #3215', { ...gone, deleted: true }]],
    ],
    ['nothing open', undefined, undefined, []],
  ])('with %s', (_, openRef, lastDeleted, expected) => {
    const onShow = vi.fn();
    rendered = renderInPage(
      <HistoryButtons open={openRef} lastDeleted={lastDeleted} disabled={false} onShow={onShow} />,
    );
    act(() => buttons().forEach((each) => each.click()));
    expect(buttons().map((each) => each.textContent)).toEqual(expected.map(([name]) => name));
    expect(onShow.mock.calls).toEqual(expected.map(([, view]) => [view]));
  });
});
