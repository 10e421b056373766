/**
 * The code editor's lint latency on a 2,000-line script: one run of the editor's lint source, the checker
 * with the host-filtered command names plus the mapping of every issue onto the editor's text with its quick
 * fixes, as it runs 250 ms after each change. The script is cut from generated ones, sound and broken, so its
 * marks include fixable ones; its text has CR LF breaks, as the game may hand a script back. Drawing the marks
 * is the toolkit's and is left out. Median and worst of 30 runs after three warm-up runs.
 *
 *   npm run bench:dglint
 *
 * Prints "name: value unit" lines. Target: under 16 ms, one frame.
 */
import { EditorState } from '@codemirror/state';
import { dgLineSeparator, dgLintSource } from '../../ui/build/scripts/dgEditorSetup';
import { builtinCatalog, DgScriptCorpus } from '../../ui/testing/dgScriptCorpus';
import { median } from '../median';

const RUNS = 30;
const generator = new DgScriptCorpus(2026);
const lines: string[] = [];
for (let at = 0; lines.length < 2_000; at++)
  lines.push(...generator.script(at % 3 === 0).source.split(/\r\n|\n|\r/));
const source = lines.slice(0, 2_000).join('\r\n');
const state = EditorState.create({
  doc: source,
  extensions: EditorState.lineSeparator.of(dgLineSeparator(source)),
});
const lint = dgLintSource({ commands: builtinCatalog, host: 'mob', serverIssues: () => [] });

let marks = 0;
for (let warm = 0; warm < 3; warm++) marks = lint(state).length;
const times = Array.from({ length: RUNS }, () => {
  const start = performance.now();
  lint(state);
  return performance.now() - start;
});

console.log(`dg lint script: ${state.doc.lines} lines, ${source.length} characters, ${marks} marks`);
console.log(`dg lint 2,000-line median: ${median(times).toFixed(2)} ms`);
console.log(`dg lint 2,000-line worst: ${Math.max(...times).toFixed(2)} ms`);
