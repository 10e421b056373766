/**
 * The code editor's configuration: the standard set of a CodeMirror editor, the DG script mode, completion,
 * the checker as linter, and a look drawn from the window's theme.
 */
import {
  autocompletion,
  closeBrackets,
  closeBracketsKeymap,
  completionKeymap,
} from '@codemirror/autocomplete';
import { defaultKeymap, history, historyKeymap } from '@codemirror/commands';
import {
  bracketMatching,
  defaultHighlightStyle,
  foldGutter,
  foldKeymap,
  HighlightStyle,
  indentOnInput,
  syntaxHighlighting,
} from '@codemirror/language';
import { linter, lintGutter, lintKeymap, type Diagnostic } from '@codemirror/lint';
import { highlightSelectionMatches, searchKeymap } from '@codemirror/search';
import { EditorState, StateEffect, type Extension } from '@codemirror/state';
import {
  crosshairCursor,
  drawSelection,
  dropCursor,
  EditorView,
  highlightActiveLine,
  highlightActiveLineGutter,
  highlightSpecialChars,
  keymap,
  lineNumbers,
  rectangularSelection,
} from '@codemirror/view';
import { tags } from '@lezer/highlight';
import { checkDgScript } from './dgChecker';
import { dgCompletionSource } from './dgCompletion';
import { toEditorDiagnostics } from './dgEditorLint';
import type { DgIssue } from './dgIssue';
import { dgLanguage } from './dgLanguage';
import type { ScriptFieldInfo } from './dgVariables';
import { hostCommandNames, type DgHost, type ScriptCommandInfo } from './dgWords';

/** The linter waits this long after the last change, so typing stays smooth on long scripts. */
export const DG_LINT_DELAY_MS = 250;

const FIRST_BREAK = /\r\n|\n|\r/;

/**
 * The line break the editor keeps for a text. CodeMirror stores lines, not breaks, and joins them with one
 * separator: a text that uses one kind of break throughout keeps it; a text that mixes them is split at LF
 * only, so each CR stays in its line as written and the text still comes back byte for byte.
 */
export function dgLineSeparator(text: string): string {
  const first = FIRST_BREAK.exec(text)?.[0] ?? '\n';
  const others = text.split(first).some((line) => /[\r\n]/.test(line));
  return others ? '\n' : first;
}

/**
 * Pasted or dropped text takes the document's own line break, so a paste from another system neither mixes
 * breaks into the script nor hides a CR inside a line.
 */
const pastedBreaks = EditorView.clipboardInputFilter.of((text, state) =>
  state.lineBreak === '\n' && /\r/.test(state.sliceDoc())
    ? text
    : text.replace(/\r\n|\n|\r/g, state.lineBreak),
);

/**
 * The lint keys without the one that opens the toolkit's list of marks: that list puts each quick fix's
 * button inside a list option, where screen readers cannot reach it. F8 still steps from mark to mark, and
 * each mark's tooltip offers its fixes.
 */
const markKeys = lintKeymap.filter((binding) => binding.key !== 'Mod-Shift-m');

/** The standard set of editing aids every code editor of the toolkit starts from. */
const standardSet: Extension = [
  lineNumbers(),
  highlightActiveLineGutter(),
  highlightSpecialChars(),
  history(),
  foldGutter(),
  drawSelection(),
  dropCursor(),
  EditorState.allowMultipleSelections.of(true),
  indentOnInput(),
  syntaxHighlighting(defaultHighlightStyle, { fallback: true }),
  bracketMatching(),
  closeBrackets(),
  rectangularSelection(),
  crosshairCursor(),
  highlightActiveLine(),
  highlightSelectionMatches(),
  keymap.of([
    ...closeBracketsKeymap,
    ...defaultKeymap,
    ...searchKeymap,
    ...historyKeymap,
    ...foldKeymap,
    ...completionKeymap,
    ...markKeys,
  ]),
];

/**
 * The toolkit's default colours are made for a white page; these take the theme's palette, so every theme
 * (dark, light and the decorated ones) keeps the code readable.
 */
const themeHighlight = HighlightStyle.define([
  { tag: tags.comment, color: 'var(--ink-2, #a7b0c0)', fontStyle: 'italic' },
  { tag: tags.keyword, color: 'var(--a5, #c98ad8)' },
  { tag: tags.definitionKeyword, color: 'var(--a1, #e06c62)' },
  { tag: tags.variableName, color: 'var(--a4, #6aa0f0)' },
  { tag: tags.string, color: 'var(--a2, #8fc07a)' },
  { tag: tags.number, color: 'var(--a3, #d9b45a)' },
]);

const look = EditorView.theme({
  '&': {
    backgroundColor: 'var(--panel, #131820)',
    color: 'var(--ink, #e8e9ed)',
    border: '1px solid var(--line, #344052)',
    borderRadius: '6px',
  },
  '.cm-scroller': {
    minHeight: '340px',
    maxHeight: '620px',
    overflow: 'auto',
    fontFamily: 'ui-monospace, SFMono-Regular, Consolas, monospace',
  },
  '.cm-gutters': {
    backgroundColor: 'var(--panel, #131820)',
    color: 'var(--ink-3, #8b97a8)',
    borderRight: '1px solid var(--line, #344052)',
  },
  '.cm-activeLine': { backgroundColor: 'rgba(125, 160, 220, .09)' },
  // The active line's number stands out by its ink: a tinted gutter would dim the numbers below legibility.
  '.cm-activeLineGutter': { backgroundColor: 'transparent', color: 'var(--ink, #e8e9ed)' },
  '.cm-cursor, .cm-dropCursor': { borderLeftColor: 'var(--ink, #e8e9ed)' },
  '&.cm-focused > .cm-scroller > .cm-selectionLayer .cm-selectionBackground, .cm-selectionBackground, .cm-content ::selection':
    { backgroundColor: 'rgba(104, 153, 240, .28)' },
  '.cm-tooltip': {
    backgroundColor: 'var(--panel, #131820)',
    color: 'var(--ink, #e8e9ed)',
    border: '1px solid var(--line, #344052)',
  },
  '.cm-tooltip-autocomplete ul li[aria-selected]': {
    backgroundColor: 'var(--accent, #6ea2ff)',
    color: 'var(--accent-ink, #08101f)',
  },
  '.cm-completionDetail, .cm-completionInfo': { color: 'inherit' },
  // The toolkit draws its search and lint panels for a white page; they take the window's colours too.
  '.cm-panels': { backgroundColor: 'var(--panel-2, #1d222b)', color: 'var(--ink, #e8e9ed)' },
  '.cm-panels-top': { borderBottom: '1px solid var(--line, #344052)' },
  '.cm-panels-bottom': { borderTop: '1px solid var(--line, #344052)' },
  '.cm-panel.cm-panel-lint ul [aria-selected]': {
    backgroundColor: 'var(--accent-soft, rgba(110, 162, 255, .14))',
    color: 'var(--ink, #e8e9ed)',
  },
  '.cm-panel.cm-panel-lint ul:focus [aria-selected]': {
    backgroundColor: 'var(--accent, #6ea2ff)',
    color: 'var(--accent-ink, #08101f)',
  },
  '.cm-button, .cm-textfield': {
    backgroundColor: 'var(--panel, #131820)',
    backgroundImage: 'none',
    color: 'var(--ink, #e8e9ed)',
    border: '1px solid var(--line-2, #3a4252)',
  },
  '.cm-panel button[name=close]': { color: 'var(--ink, #e8e9ed)' },
  '.cm-diagnosticSource': { opacity: 1, color: 'var(--ink-2, #a7b0c0)' },
  '.cm-diagnosticAction': { backgroundColor: 'var(--accent, #6ea2ff)', color: 'var(--accent-ink, #08101f)' },
});

/** Tells the linter that the game's issues changed, so it checks again without waiting for an edit. */
export const serverIssuesChanged = StateEffect.define<null>();

/** What the editor is rebuilt for: anything else changes through transactions. */
export interface DgEditorConfig {
  readonly commands: readonly ScriptCommandInfo[];
  readonly fields: readonly ScriptFieldInfo[];
  readonly host: DgHost;
  /** The game's issues, read at every lint run so a new list needs no rebuild. */
  readonly serverIssues: () => readonly DgIssue[];
  readonly onDocChange: (text: string) => void;
}

/** What the linter runs on each check: the checker with the host-filtered command names, then the game's issues. */
export function dgLintSource(config: Pick<DgEditorConfig, 'commands' | 'host' | 'serverIssues'>) {
  // The linter and Save read the same host-filtered command names, so the editor never passes what Save refuses.
  const names = hostCommandNames(config.commands, config.host);
  return (state: EditorState): Diagnostic[] =>
    toEditorDiagnostics(state, [
      ...checkDgScript(state.sliceDoc(), names, config.host),
      ...config.serverIssues(),
    ]);
}

/** The whole configuration of one editor state over `text`. */
export function dgEditorExtensions(text: string, config: DgEditorConfig): Extension {
  const lint = dgLintSource(config);
  return [
    standardSet,
    EditorView.lineWrapping,
    EditorState.lineSeparator.of(dgLineSeparator(text)),
    pastedBreaks,
    dgLanguage,
    syntaxHighlighting(themeHighlight),
    autocompletion({ override: [dgCompletionSource(config.commands, config.fields)] }),
    linter((view) => lint(view.state), {
      delay: DG_LINT_DELAY_MS,
      needsRefresh: (update) =>
        update.transactions.some((transaction) =>
          transaction.effects.some((effect) => effect.is(serverIssuesChanged)),
        ),
    }),
    lintGutter(),
    look,
    EditorView.contentAttributes.of({ 'aria-label': 'DG script source editor' }),
    EditorView.updateListener.of((update) => {
      if (update.docChanged) config.onDocChange(update.state.sliceDoc());
    }),
  ];
}
