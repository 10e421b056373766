// The workbench pieces of a prototype's lifecycle: copying, creating, deleting and its saved revisions.
import type { ComponentType } from 'react';
import { CopyButtons, CopyDialog } from '../../../../ui/build/lifecycle/CopyDialog';
import { DeleteButton, DeleteDialog } from '../../../../ui/build/lifecycle/DeleteDialog';
import { HistoryButtons, HistoryPanel } from '../../../../ui/build/lifecycle/HistoryPanel';
import { CreateForm } from '../../../../ui/build/lifecycle/NewPrototype';
import { mobRecord } from '../../../../ui/testing/prototypeRecords';

const ignore = () => undefined;

/** A boss's saved revisions: its creation, a change and its deletion. */
const bossRevisions = [
  {
    id: 12,
    summary: 'created',
    actor: 'Vorhal',
    created: Date.UTC(2026, 10, 2, 14, 5),
    before: null,
    after: mobRecord({ level: 10 }),
  },
  {
    id: 15,
    summary: 'set level',
    actor: 'Vorhal',
    created: Date.UTC(2026, 10, 9, 8, 40),
    before: mobRecord({ level: 10 }),
    after: mobRecord(),
  },
  {
    id: 19,
    summary: 'deleted',
    actor: 'Ysolde',
    created: Date.UTC(2026, 11, 1, 19, 2),
    before: mobRecord(),
    after: null,
  },
];

/** The boss's history panel, deleted or not, with its first `count` revisions. */
const bossHistory = (deleted: boolean, count: number) => (
  <HistoryPanel
    state={{
      view: { kind: 'mob', vnum: 3201, deleted },
      rows: bossRevisions.slice(0, count),
      revision: bossRevisions[count - 1].id,
      loading: false,
      error: '',
    }}
    busy={false}
    draftHasEdits={false}
    onRestore={ignore}
    onClose={ignore}
  />
);

export const lifecyclePieces: Record<string, ComponentType> = {
  'Prototype lifecycle: copy into an object': () => (
    <>
      <CopyButtons kind="obj" disabled={false} onChoose={ignore} />
      <DeleteButton disabled={false} onClick={ignore} />
      <HistoryButtons
        open={{ kind: 'obj', vnum: 3215 }}
        lastDeleted={{ kind: 'mob', vnum: 3201 }}
        disabled={false}
        onShow={ignore}
      />
      <CopyDialog
        kind="obj"
        mode="copystats"
        vnum={3215}
        busy={false}
        message="Enter a different existing source number."
        onCopy={ignore}
        onCancel={ignore}
      />
    </>
  ),
  'Prototype lifecycle: new object form': () => (
    <CreateForm kind="obj" busy={false} onCreate={ignore} onCancel={ignore} />
  ),
  'Prototype lifecycle: delete confirmation': () => (
    <DeleteDialog
      check={{
        kind: 'obj',
        vnum: 3215,
        name: 'a crown of bent nails',
        uses: { resets: 2, exits: 0, shops: 1, blocked: '' },
      }}
      directApi
      busy={false}
      onDelete={ignore}
      onClose={ignore}
    />
  ),
  'Prototype lifecycle: deletion refused': () => (
    <DeleteDialog
      check={{
        kind: 'room',
        vnum: 3001,
        name: 'The Town Square',
        uses: {
          resets: 0,
          exits: 4,
          shops: 0,
          blocked: 'Characters start here; choose another start room first.',
        },
      }}
      directApi={false}
      busy={false}
      onDelete={ignore}
      onClose={ignore}
    />
  ),
  'Prototype lifecycle: saved revisions': () => bossHistory(false, 2),
  'Prototype lifecycle: deleted prototype history': () => bossHistory(true, 3),
};
