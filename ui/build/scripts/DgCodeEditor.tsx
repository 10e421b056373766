import { forceLinting } from '@codemirror/lint';
import { EditorSelection, EditorState } from '@codemirror/state';
import { EditorView } from '@codemirror/view';
import { useEffect, useLayoutEffect, useMemo, useRef } from 'react';
import { dgEditorExtensions, serverIssuesChanged, type DgEditorConfig } from './dgEditorSetup';
import type { DgIssue } from './dgIssue';
import type { ScriptFieldInfo } from './dgVariables';
import type { DgHost, ScriptCommandInfo } from './dgWords';

export interface DgCodeEditorProps {
  /** The script text; a new value that differs from the editor's text replaces the whole text. */
  readonly value: string;
  /** Every change of the text, with the whole text as the builder now has it (line breaks as written). */
  readonly onChange: (text: string) => void;
  /** The game's script commands (only those whose hosts include `host` are checked and offered). */
  readonly commands: readonly ScriptCommandInfo[];
  /** The game's variable fields for the host, offered after a "%". */
  readonly fields: readonly ScriptFieldInfo[];
  /** The game's own diagnostics; a new list is drawn at once, beside the local checker's marks. */
  readonly serverIssues: readonly DgIssue[];
  readonly host: DgHost;
}

const stateFor = (text: string, config: DgEditorConfig, selection?: EditorSelection) =>
  EditorState.create({ doc: text, selection, extensions: dgEditorExtensions(text, config) });

/** Selections survive a rebuild while they still lie inside the text. */
function keptSelection(selection: EditorSelection, length: number): EditorSelection | undefined {
  return selection.ranges.every((range) => range.to <= length) ? selection : undefined;
}

/**
 * The code view of a game script on CodeMirror: the DG script mode, completion of the game's commands and
 * variables, the local checker as linter 250 ms after a change, the game's diagnostics beside it and quick
 * fixes as actions. The editor is built once and rebuilt only when the commands, the field names or the host
 * change; text and selection survive the rebuild, and the text always comes back exactly as it went in.
 */
export function DgCodeEditor(props: DgCodeEditorProps) {
  const { value, commands, fields, serverIssues, host } = props;
  const parent = useRef<HTMLDivElement>(null);
  const view = useRef<EditorView | null>(null);
  // The editor's listeners outlive a render: they read the newest callback and issues from here.
  const latest = useRef(props);
  useLayoutEffect(() => {
    latest.current = props;
  });

  const commandKey = commands
    .map((command) => `${command.name}\u0000${command.trusted ? 1 : 0}`)
    .join('\u0001');
  const fieldKey = fields.map((field) => field.name).join('\u0001');
  // The rebuild follows the catalog's names, not its array's identity, so a reloaded catalog keeps the editor.
  const config = useMemo<DgEditorConfig>(
    () => ({
      commands,
      fields,
      host,
      serverIssues: () => latest.current.serverIssues,
      onDocChange: (text) => latest.current.onChange(text),
    }),
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [commandKey, fieldKey, host],
  );

  useEffect(() => {
    const current = view.current;
    if (current === null) {
      view.current = new EditorView({
        state: stateFor(latest.current.value, config),
        parent: parent.current ?? undefined,
      });
      return;
    }
    const text = current.state.sliceDoc();
    current.setState(stateFor(text, config, keptSelection(current.state.selection, text.length)));
  }, [config]);

  useEffect(
    () => () => {
      view.current?.destroy();
      view.current = null;
    },
    [],
  );

  useEffect(() => {
    const current = view.current;
    if (current === null || current.state.sliceDoc() === value) return;
    // A text from outside starts over, with its own line breaks and an empty undo history, so undoing never
    // brings back the text of another script.
    current.setState(stateFor(value, config));
    // The editor follows the text alone; a new configuration rebuilds it above.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [value]);

  useEffect(() => {
    const current = view.current;
    if (current === null) return;
    current.dispatch({ effects: serverIssuesChanged.of(null) });
    forceLinting(current);
  }, [serverIssues]);

  return <div className="dg-code-editor" role="group" aria-label="DG script source editor" ref={parent} />;
}
