/**
 * The Build window's assemblies view: the game's crafting recipes in a list, one open as a draft, checked
 * against the game's rules and saved only after making sure nobody changed it in the game meanwhile. A
 * recipe belongs to the zone of its result item, so a builder saves only recipes that make an item of theirs.
 */
import { useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../session/accountRequest';
import {
  useReportedWork,
  useViewWork,
  ViewQuestionDialog,
  type EmbeddedViewProps,
  type ViewQuestion,
} from '../embeddedView';
import { LibraryOwnerContext } from '../../map/useLibrary';
import type { BuilderClient } from '../../session/builder/builderClient';
import { assemblyDelete, assemblyGet, assemblyList } from '../../session/builder/lootRequests';
import { get, listRows } from '../../session/builder/prototypeRequests';
import { parseListRows, type ListRow } from '../window/prototypeList';
import { ALL_ZONES, type BuildZone } from '../window/zoneChoice';
import { assemblyDirty, recipeOf, type AssemblyRecipe } from './assemblyRecipe';
import {
  ASSEMBLY_DELETED,
  assembliesUnavailable,
  copiedInto,
  DELETE_TEXT,
  deleteTitle,
  NOT_SAVABLE,
  NOTHING_OPEN,
  ownerLine,
  READ_ONLY,
  recipeState,
  REPLACE_CONFIRM,
  REPLACE_TEXT,
  REPLACE_TITLE,
  type RecipeFilter,
} from './assemblyTexts';
import { copyRecipe, copySourceLabel, copySources, initialRecipeProblem } from './recipeDrafts';
import { RecipeForm } from './RecipeForm';
import {
  choosePart,
  chooseResult,
  chooseTool,
  itemRecordOf,
  readPart,
  readResult,
  type RecipeItemRecord,
} from './recipeItems';
import { RecipeList } from './RecipeList';
import { ASSEMBLY_SAVED, canSaveAssembly, recipesOf, saveAssembly } from './saveAssembly';
import '../window/buildWindow.css';
import '../forms/fields/fields.css';
import '../help/helpEditor.css';
import './assemblies.css';

/**
 * Props of the assemblies view. Mount it in the Build window's body while the Assemblies view is open; it
 * takes the whole body (its own list column and form). Its pickers bind to the builder's Library as their
 * own owner.
 */
export interface AssembliesEditorProps extends EmbeddedViewProps {
  /** The client of the character who edits; a new client starts the view afresh. */
  readonly client: BuilderClient;
  /** The builder's zones; a recipe is saved only when its result lies in one of them. */
  readonly zones: readonly BuildZone[];
  /** The zone chosen in the Build window: a zone number, -1 for all zones, or null for none. */
  readonly zone: number | null;
  /** The character's room, when known. */
  readonly here: number | null;
  /** A recipe to open once the list has arrived: its id, or "new". */
  readonly initialRecipe?: number | 'new' | null;
}

/** The assemblies view: its list column beside the open recipe's form. */
export function AssembliesEditor(props: AssembliesEditorProps) {
  const { client, zones, zone, here, tabs } = props;
  const [recipes, setRecipes] = useState<AssemblyRecipe[] | null>(null);
  const [query, setQuery] = useState('');
  const [filter, setFilter] = useState<RecipeFilter>('All');
  const [saved, setSaved] = useState<AssemblyRecipe | null>(null);
  const [draft, setDraft] = useState<AssemblyRecipe | null>(null);
  const [objects, setObjects] = useState<ListRow[]>([]);
  const [rooms, setRooms] = useState<ListRow[]>([]);
  const [copyFrom, setCopyFrom] = useState('');
  const { busy, status, setStatus, run, isBusy } = useViewWork();
  const [question, setQuestion] = useState<ViewQuestion | null>(null);

  const chosenZone = zone === null || zone === ALL_ZONES ? null : zone;
  const listZone = chosenZone ?? zones[0]?.vnum ?? null;
  const dirty = assemblyDirty(draft, saved);
  useReportedWork(props, dirty, busy);

  /** Runs `action` now, or after the builder agrees to drop the draft's changes; nothing while busy. */
  const guard = (action: () => void) => {
    if (isBusy()) return;
    if (dirty) setQuestion({ title: REPLACE_TITLE, text: REPLACE_TEXT, yes: REPLACE_CONFIRM, then: action });
    else action();
  };

  const open = (id: number | 'new') =>
    run(async () => {
      const recipe = recipeOf(await assemblyGet(client, id));
      setSaved(id === 'new' ? null : recipe);
      setDraft(recipe);
      setCopyFrom('');
    });

  // The list is read once per client; the recipe the view was opened for is opened when it first arrives.
  const initial = useRef(props.initialRecipe);
  const opener = useRef(open);
  useEffect(() => {
    opener.current = open;
  });
  useEffect(() => {
    let current = true;
    assemblyList(client).then(
      (rows) => {
        if (!current) return;
        const listed = recipesOf(rows);
        setRecipes(listed);
        const wanted = initial.current;
        initial.current = null;
        if (wanted === null || wanted === undefined) return;
        const problem = initialRecipeProblem(wanted, listed);
        if (problem) setStatus(problem);
        else void opener.current(wanted);
      },
      (error: unknown) => {
        if (!current) return;
        setRecipes([]);
        setStatus(assembliesUnavailable(error));
      },
    );
    return () => {
      current = false;
    };
  }, [client, setStatus]);

  // The zone's objects and rooms name the items and rooms chosen, and stand in for the Library's suggestions.
  useEffect(() => {
    if (listZone === null) return;
    let current = true;
    const read = (kind: 'obj' | 'room', store: (rows: ListRow[]) => void) =>
      listRows(client, kind, listZone).then(
        (rows) => current && store(parseListRows(rows)),
        () => undefined,
      );
    void read('obj', setObjects).then(() => read('room', setRooms));
    return () => {
      current = false;
    };
  }, [client, listZone]);

  const listedName = (vnum: number) => objects.find((row) => row.vnum === vnum)?.name;

  /** Reads an item just chosen and lets `take` fill in what only its record knows. */
  const readItem = (
    vnum: number,
    take: (draft: AssemblyRecipe, item: RecipeItemRecord) => AssemblyRecipe,
  ) => {
    get(client, 'obj', vnum).then(
      (data) => setDraft((old) => old && take(old, itemRecordOf(data))),
      () => undefined,
    );
  };

  const save = () =>
    run(async () => {
      if (!draft) return;
      const answer = await saveAssembly(client, draft, saved);
      setSaved(answer.recipe);
      setDraft(answer.recipe);
      setRecipes(answer.recipes);
      setStatus(ASSEMBLY_SAVED);
    });

  const remove = (id: number) =>
    run(async () => {
      const rows = await assemblyDelete(client, id);
      setRecipes(recipesOf(rows));
      setSaved(null);
      setDraft(null);
      setStatus(ASSEMBLY_DELETED);
    });

  const copy = (source: number) =>
    run(async () => {
      if (!draft) return;
      const copied = copyRecipe(draft, recipeOf(await assemblyGet(client, source)));
      setDraft(copied);
      setStatus(copiedInto(draft.id));
    });

  const form = () => {
    if (!draft) return <p className="build-message">{NOTHING_OPEN}</p>;
    const savable = canSaveAssembly(draft, zones);
    const sources = recipes ? copySources(recipes, draft) : [];
    return (
      <>
        <div className="help-head">
          <h3>
            Assembly #{draft.id} <span className="recipe-verb">{draft.verb}</span>{' '}
            <span className="recipe-state">{recipeState(draft, saved)}</span>
          </h3>
          <div className="build-actions">
            <button type="button" disabled={busy || saved === null || !dirty} onClick={() => setDraft(saved)}>
              Undo
            </button>
            {saved !== null && draft.editable && (
              <button
                type="button"
                disabled={busy}
                onClick={() =>
                  setQuestion({
                    title: deleteTitle(saved.id),
                    text: DELETE_TEXT,
                    yes: 'Delete assembly',
                    danger: true,
                    then: () => void remove(saved.id),
                  })
                }
              >
                Delete assembly
              </button>
            )}
            <button
              type="button"
              className="primary"
              disabled={busy || !dirty || !savable}
              onClick={() => void save()}
            >
              Save assembly
            </button>
          </div>
        </div>
        <p className="build-status" role="status">
          {status}
        </p>
        <p className="build-note">{ownerLine(draft)}</p>
        {!draft.editable && <p className="build-note">{READ_ONLY}</p>}
        {draft.editable && !savable && <p className="build-note">{NOT_SAVABLE}</p>}
        {sources.length > 0 && (
          <div className="build-actions recipe-copy">
            <select
              aria-label="Copy recipe from"
              value={copyFrom}
              disabled={busy}
              onChange={(event) => setCopyFrom(event.target.value)}
            >
              <option value="">Copy from a recipe…</option>
              {sources.map((source) => (
                <option key={source.id} value={source.id}>
                  {copySourceLabel(source)}
                </option>
              ))}
            </select>
            <button
              type="button"
              disabled={busy || copyFrom === ''}
              onClick={() => guard(() => void copy(Number(copyFrom)))}
            >
              Copy fields into #{draft.id}
            </button>
          </div>
        )}
        <RecipeForm
          draft={draft}
          zone={listZone}
          objects={objects}
          rooms={rooms}
          here={here}
          disabled={busy || !draft.editable}
          onChange={(change) => setDraft((old) => old && change(old))}
          onResult={(vnum) => {
            setDraft((old) => old && chooseResult(old, vnum, zones, listedName(vnum)));
            readItem(vnum, readResult);
          }}
          onPart={(index, vnum) => {
            setDraft((old) => old && choosePart(old, index, vnum, listedName(vnum)));
            readItem(vnum, (old, item) => readPart(old, index, item));
          }}
          onTool={(index, vnum) => {
            try {
              setDraft(chooseTool(draft, index, vnum, listedName(vnum)));
            } catch (error) {
              setStatus(errorMessage(error));
            }
          }}
        />
      </>
    );
  };

  return (
    <LibraryOwnerContext.Provider value={client}>
      <div className="build-world assemblies-editor">
        <RecipeList
          tabs={tabs}
          recipes={recipes}
          query={query}
          filter={filter}
          zone={chosenZone}
          openId={draft?.id}
          busy={busy}
          onQuery={setQuery}
          onFilter={setFilter}
          onNew={() => guard(() => void open('new'))}
          onOpen={(id) => guard(() => void open(id))}
        />
        <div className="build-form">
          {!draft && status !== '' && (
            <p className="build-status" role="status">
              {status}
            </p>
          )}
          {form()}
        </div>
        <ViewQuestionDialog question={question} onClose={() => setQuestion(null)} />
      </div>
    </LibraryOwnerContext.Provider>
  );
}
