/** Completion of the game's script commands and variable fields, the one source the code editor offers. */
import {
  pickedCompletion,
  type Completion,
  type CompletionContext,
  type CompletionResult,
} from '@codemirror/autocomplete';
import type { EditorView } from '@codemirror/view';
import { dgVariableSnippet, type ScriptFieldInfo } from './dgVariables';
import { dgControlWords, dgDefinitionWords, type ScriptCommandInfo } from './dgWords';

const VARIABLE_BEFORE = /%[A-Za-z0-9_.]*$/;
const WORD_BEFORE = /[A-Za-z0-9_%]+$/;

/** A variable's option: choosing it replaces what was typed from the "%" and selects the sample argument. */
function variableOption(field: ScriptFieldInfo): Completion {
  const snippet = dgVariableSnippet(field.name);
  return {
    label: snippet.label,
    detail: 'Game variable',
    info: field.description,
    type: 'variable',
    apply: (view: EditorView, completion: Completion, from: number, to: number) =>
      view.dispatch({
        changes: { from, to, insert: snippet.text },
        selection: { anchor: from + snippet.from, head: from + snippet.to },
        annotations: pickedCompletion.of(completion),
      }),
  };
}

function commandOption(command: ScriptCommandInfo): Completion {
  const word = command.name.toLowerCase();
  const type = dgControlWords.has(word) ? 'keyword' : dgDefinitionWords.has(word) ? 'variable' : 'function';
  return {
    label: command.name,
    ...(command.trusted && { detail: 'Implementor only' }),
    info: command.description,
    type,
  };
}

/** The completion source over one host's commands and fields. */
export function dgCompletionSource(
  commands: readonly ScriptCommandInfo[],
  fields: readonly ScriptFieldInfo[],
) {
  const variables = fields.map(variableOption);
  const words = commands.map(commandOption);
  return (context: CompletionContext): CompletionResult | null => {
    const line = context.state.doc.lineAt(context.pos);
    const before = line.text.slice(0, context.pos - line.from);
    const variable = VARIABLE_BEFORE.exec(before);
    if (variable)
      return { from: context.pos - variable[0].length, options: variables, validFor: /^%[A-Za-z0-9_.]*$/ };
    const word = WORD_BEFORE.exec(before)?.[0] ?? '';
    if (word === '' && !context.explicit) return null;
    return { from: context.pos - word.length, options: words, validFor: /^[A-Za-z0-9_%]*$/ };
  };
}
