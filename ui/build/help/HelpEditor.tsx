/**
 * The Build window's help view: find or name a topic, edit the one entry the game holds open for this
 * character, check it against the help-file house style as it is typed, see it as the game will print it,
 * and save or delete it. The game keeps the entry locked while it is open, so the view lets go of it when it
 * closes.
 */
import { useEffect, useMemo, useRef, useState } from 'react';
import { errorMessage } from '../../session/accountRequest';
import {
  useReportedWork,
  useViewWork,
  ViewQuestionDialog,
  type EmbeddedViewProps,
  type ViewQuestion,
} from '../embeddedView';
import { NumberInput } from '../../components/NumberInput';
import type { BuilderClient } from '../../session/builder/builderClient';
import type { Payload } from '../../session/builder/builderReplies';
import {
  HELP_FIELD_BYTES,
  helpDefaults,
  helpDelete,
  helpGet,
  helpIndex,
  helpSave,
  type HelpDraft,
} from '../../session/builder/helpRequests';
import { helpBodyStats, helpEntryChecks, helpRuleChecks } from './helpChecks';
import { helpChanged, helpDefaultsOf, type HelpDefaults } from './helpDraft';
import {
  bodyLabel,
  BODY_NOTE,
  CHECKS_NOTE,
  CLEAR_BODY,
  DEFAULTS_FOUND,
  DELETED_INDEX_STALE,
  deleteQuestion,
  draftLevels,
  DISCARD_HELP,
  HELP_DELETED,
  HELP_SAVED,
  isClassSkill,
  LEVELS_NOTE,
  COST_NEEDS_LEVEL,
  NO_DEFAULTS,
  notDeleted,
  NOTHING_OPEN,
  notSaved,
  SAVED_INDEX_STALE,
  seeAlsoPill,
  seeAlsoTopics,
} from './helpEditorTexts';
import { HelpCostField } from './HelpCostField';
import { HELP_CLASSES, MAX_HELP_LEVEL } from './helpPreview';
import { HelpPreview } from './HelpPreview';
import {
  harmonyPrompt,
  helpPrompt,
  helpSection,
  setHelpPrompt,
  setHelpSection,
  type HelpSectionLabel,
} from './helpSections';
import { HelpTopicList } from './HelpTopicList';
import { wrapHelpBody } from './helpWrap';
import { HELP_WIDTH } from './wrapWords';
import '../window/buildWindow.css';
import '../forms/fields/fields.css';
import './helpEditor.css';

/**
 * Props of the help view. Mount it in the Build window's body while the Help view is open; it takes the
 * whole body (its own list column and form) and releases the game's open entry when it unmounts.
 */
export interface HelpEditorProps extends EmbeddedViewProps {
  /** The client of the character who edits; a new client starts the view afresh. */
  readonly client: BuilderClient;
  /** A topic to open at once, as "hedit <topic>" asks. */
  readonly initialTopic?: string | null;
}

interface OpenEntry {
  readonly saved: HelpDraft;
  readonly draft: HelpDraft;
  readonly defaults: HelpDefaults | null;
}

const levelOf = (value: number): number => Math.min(MAX_HELP_LEVEL, Math.max(0, Math.trunc(value)));

/** The one-line fields that write a section of the body, in the form's order. */
const SECTION_FIELDS: readonly (readonly [label: string, section: HelpSectionLabel, placeholder: string])[] =
  [
    ['6) Usage', 'Usage', "sing 'slow' <target> / play 'slow' / stop slo"],
    ['7) Details', 'Details', 'Optional scaling, stacking, or duration notes'],
    ['8) See also', 'See also', 'BARD, PLAY, "BATTLE HARMONIES"'],
  ];

/** The help view: its list column beside the open entry's form. */
export function HelpEditor(props: HelpEditorProps) {
  const { client, initialTopic, tabs } = props;
  const [index, setIndex] = useState<Payload[] | null>(null);
  const [indexError, setIndexError] = useState('');
  const [query, setQuery] = useState('');
  const [entry, setEntry] = useState<OpenEntry | null>(null);
  const { busy, status, setStatus, run, isBusy } = useViewWork();
  const [preview, setPreview] = useState(false);
  const [question, setQuestion] = useState<ViewQuestion | null>(null);

  const changed = entry !== null && helpChanged(entry.saved, entry.draft);
  useReportedWork(props, changed, busy);

  /** Reads the index again; false when it could not be read. */
  const loadIndex = async (): Promise<boolean> => {
    try {
      setIndex(await helpIndex(client));
      setIndexError('');
      return true;
    } catch (error) {
      setIndex(null);
      setIndexError(errorMessage(error));
      return false;
    }
  };

  const open = async (name: string, forceNew: boolean) => {
    const topic = name.trim();
    if (topic === '') return;
    await run(async () => {
      const found = (await helpGet(client, topic, forceNew)) as Payload & HelpDraft;
      const opened: HelpDraft = { ...found, levels: draftLevels(found), cost: String(found.cost ?? '') };
      const defaults = await helpDefaults(client, opened.tag.trim() || topic).then(
        helpDefaultsOf,
        () => null,
      );
      setEntry({ saved: opened, draft: opened, defaults });
    });
  };

  const ask = (then: () => void) => {
    if (isBusy()) return;
    if (changed) setQuestion({ title: DISCARD_HELP, yes: 'Discard changes', then });
    else then();
  };

  // The view opens with the index and the topic it was asked for; closing it lets the game release the entry.
  const start = useRef({ open, loadIndex });
  useEffect(() => {
    start.current = { open, loadIndex };
  });
  useEffect(() => {
    void start.current.loadIndex();
    if (initialTopic?.trim()) void start.current.open(initialTopic, false);
    return () => {
      client.session.gmcp('Builder.Help.Abort', {});
    };
    // The initial topic is opened once per client, not again when the window re-renders with it.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [client]);

  const indexNames = useMemo(() => index?.map((row) => String(row.name)) ?? null, [index]);
  const indexSet = useMemo(
    () => (indexNames ? new Set(indexNames.map((name) => name.toUpperCase())) : null),
    [indexNames],
  );

  const edit = (patch: Partial<HelpDraft>) =>
    setEntry((current) => current && { ...current, draft: { ...current.draft, ...patch } });

  /**
   * Saves or deletes the open entry. Either closes it in the game, so the form empties and the index is read
   * again; a failure keeps the form as it is.
   */
  const finish = (
    send: () => Promise<unknown>,
    failed: (error: unknown) => string,
    done: string,
    stale: string,
  ) =>
    run(async () => {
      await send();
      setEntry(null);
      const listed = await loadIndex();
      setStatus(listed ? done : stale);
    }, failed);
  const save = () =>
    entry && finish(() => helpSave(client, entry.draft), notSaved, HELP_SAVED, SAVED_INDEX_STALE);
  const remove = () => finish(() => helpDelete(client), notDeleted, HELP_DELETED, DELETED_INDEX_STALE);

  const form = () => {
    if (!entry) return <p className="build-message">{status || NOTHING_OPEN}</p>;
    const { saved, draft, defaults } = entry;
    const levels = draftLevels(draft);
    const stats = helpBodyStats(draft.body);
    const checks = [...helpRuleChecks(draft.body, indexNames), ...helpEntryChecks(draft)];
    const tag = saved.tag.trim() || draft.tag;
    const untouched = JSON.stringify(saved) === JSON.stringify(draft);
    return (
      <>
        <div className="help-head">
          <h3>Help · {draft.tag}</h3>
          <div className="build-actions">
            <button type="button" aria-pressed={preview} onClick={() => setPreview(!preview)}>
              Preview in-game (P)
            </button>
            <button
              type="button"
              disabled={busy || draft.is_new === true}
              onClick={() =>
                setQuestion({
                  title: deleteQuestion(tag),
                  yes: 'Delete help file',
                  danger: true,
                  then: () => void remove(),
                })
              }
            >
              Delete help file… (D)
            </button>
            <button
              type="button"
              disabled={busy || untouched}
              onClick={() => setEntry({ ...entry, draft: saved })}
            >
              Undo changes
            </button>
            <button
              type="button"
              className="primary"
              disabled={!changed || busy || draft.body.trim() === ''}
              onClick={() => void save()}
            >
              {busy ? 'Saving…' : 'Save changes'}
            </button>
          </div>
        </div>
        <p className="build-status" role="status">
          {status}
        </p>
        <fieldset className="help-fields" disabled={busy}>
          <label className="form-field">
            <span className="form-field__label">1) Help Tag</span>
            <input
              type="text"
              maxLength={HELP_FIELD_BYTES.tag}
              value={draft.tag}
              onChange={(event) => edit({ tag: event.target.value })}
            />
          </label>
          <label className="form-field">
            <span className="form-field__label">2) Help Keywords · comma-separated</span>
            <input
              type="text"
              maxLength={HELP_FIELD_BYTES.keywords}
              value={draft.keywords}
              onChange={(event) => edit({ keywords: event.target.value })}
            />
          </label>
          <section className="help-card" aria-labelledby="help-levels">
            <h4 id="help-levels">3) Level by class · 0 means this is not a class skill</h4>
            <div className="help-levels">
              {HELP_CLASSES.map(([name, abbreviation], at) => (
                <label key={name} className="form-field">
                  <span className="form-field__label">
                    {name} ({abbreviation})
                  </span>
                  <NumberInput
                    min={0}
                    max={MAX_HELP_LEVEL}
                    value={levels[at]}
                    onValueChange={(level) =>
                      edit({ levels: levels.map((old, which) => (which === at ? levelOf(level) : old)) })
                    }
                  />
                </label>
              ))}
            </div>
            <div className="build-actions">
              <button
                type="button"
                disabled={defaults === null}
                onClick={() => defaults && edit({ levels: [...defaults.levels], cost: defaults.cost })}
              >
                Use ability defaults (U)
              </button>
              <button type="button" onClick={() => edit({ levels: levels.map(() => 0), cost: '' })}>
                Clear all levels (C)
              </button>
              <span className="form-hint">{defaults ? DEFAULTS_FOUND : NO_DEFAULTS}</span>
            </div>
            <p className="form-hint">{LEVELS_NOTE}</p>
          </section>
          <section className="help-card" aria-labelledby="help-cost">
            <h4 id="help-cost">4) Cost · shown for class skills</h4>
            {isClassSkill(draft) ? (
              <HelpCostField value={String(draft.cost)} disabled={busy} onChange={(cost) => edit({ cost })} />
            ) : (
              <p className="form-hint">{COST_NEEDS_LEVEL}</p>
            )}
          </section>
          <PromptField body={draft.body} onBody={(body) => edit({ body })} />
          {SECTION_FIELDS.map(([label, section, placeholder]) => (
            <SectionField
              key={section}
              label={label}
              section={section}
              placeholder={placeholder}
              body={draft.body}
              onBody={(body) => edit({ body })}
            />
          ))}
          <ul className="help-pills" aria-label="Related topics">
            {seeAlsoTopics(helpSection(draft.body, 'See also')).map((item) => (
              <li key={item}>{seeAlsoPill(item, indexSet)}</li>
            ))}
          </ul>
          <div className="long-text">
            <label className="form-field">
              <span className="form-field__label">
                {bodyLabel(stats.lines, stats.bytes, stats.maxWidth, HELP_WIDTH)}
              </span>
              <textarea
                rows={18}
                spellCheck
                value={draft.body}
                onChange={(event) => edit({ body: event.target.value })}
              />
            </label>
            <div className="long-text__tools">
              <button type="button" onClick={() => edit({ body: wrapHelpBody(draft.body) })}>
                Wrap prose & Details to ≤ 78 cols (W)
              </button>
              <button
                type="button"
                onClick={() =>
                  setQuestion({
                    title: CLEAR_BODY,
                    yes: 'Clear the body',
                    then: () => edit({ body: '', bodyClearRequested: true }),
                  })
                }
              >
                Clear (/c)
              </button>
            </div>
            <p className="form-hint">{BODY_NOTE}</p>
          </div>
        </fieldset>
        <section className="help-card" aria-labelledby="help-checks">
          <h4 id="help-checks">V) Live HELP_FILE_RULES validator</h4>
          <ul className="help-checks">
            {checks.map((check) => (
              <li key={check.code} className={check.ok ? 'help-check--ok' : 'help-check--warn'}>
                {check.ok ? '✓' : '⚠'} {check.message}
              </li>
            ))}
          </ul>
          <p className="form-hint">{CHECKS_NOTE}</p>
        </section>
        {preview && <HelpPreview draft={draft} />}
      </>
    );
  };

  return (
    <div className="build-world help-editor">
      <HelpTopicList
        tabs={tabs}
        index={index}
        error={indexError}
        query={query}
        openKeywords={entry?.draft.keywords}
        busy={busy}
        onQuery={setQuery}
        onOpen={(name, forceNew) => ask(() => void open(name, forceNew))}
        onRetry={() => void loadIndex()}
      />
      <div className="build-form help-form">{form()}</div>
      <ViewQuestionDialog question={question} onClose={() => setQuestion(null)} />
    </div>
  );
}

interface BodyFieldProps {
  readonly body: string;
  readonly onBody: (body: string) => void;
}

/**
 * The text being typed into a one-line field that writes a formatted part of the body. The body's own form
 * of the text (split, trimmed, wrapped) shows again once the field is left, so typing a "/" or a blank is not
 * undone as it is typed.
 */
function useTyped(shown: string) {
  const [typed, setTyped] = useState<string | null>(null);
  return {
    value: typed ?? shown,
    type: setTyped,
    leave: () => setTyped(null),
  };
}

function SectionField({
  label,
  section,
  placeholder,
  body,
  onBody,
}: BodyFieldProps & {
  readonly label: string;
  readonly section: HelpSectionLabel;
  readonly placeholder: string;
}) {
  const field = useTyped(helpSection(body, section));
  return (
    <label className="form-field">
      <span className="form-field__label">{label}</span>
      <input
        type="text"
        placeholder={placeholder}
        value={field.value}
        onChange={(event) => {
          field.type(event.target.value);
          onBody(setHelpSection(body, section, event.target.value));
        }}
        onBlur={field.leave}
      />
    </label>
  );
}

function PromptField({ body, onBody }: BodyFieldProps) {
  const prompt = helpPrompt(body);
  const field = useTyped(prompt);
  const wrapped = harmonyPrompt(field.value);
  return (
    <section className="help-card" aria-labelledby="help-prompt">
      <h4 id="help-prompt">9) Bard Harmony Prompt</h4>
      <div className="help-prompt">
        <input
          type="text"
          aria-labelledby="help-prompt"
          placeholder="♫ LS ♫"
          value={field.value}
          onChange={(event) => {
            field.type(event.target.value);
            onBody(setHelpPrompt(body, event.target.value));
          }}
          onBlur={field.leave}
        />
        <button
          type="button"
          disabled={wrapped === undefined}
          onClick={() => wrapped && onBody(setHelpPrompt(body, wrapped))}
        >
          Wrap tag in ♫ … ♫
        </button>
        <button type="button" disabled={prompt === ''} onClick={() => onBody(setHelpPrompt(body, ''))}>
          Clear prompt
        </button>
      </div>
    </section>
  );
}
