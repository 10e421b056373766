/** The checker as the code editor's linter: its issues drawn where they point, with their quick fixes. */
import type { Diagnostic } from '@codemirror/lint';
import { Text, type EditorState } from '@codemirror/state';
import type { EditorView } from '@codemirror/view';
import type { DgIssue } from './dgIssue';
import { dgQuickFix } from './dgQuickFix';

/** The name diagnostics carry, so a builder tells the local checker's marks from other tools'. */
export const DG_DIAGNOSTIC_SOURCE = 'DG script';

/**
 * Applies the quick fix of `issue` to the text as it stands now: the builder may have typed since the mark was
 * drawn, so the fix is worked out again on the line the mark has moved to. The editor's text is read with LF
 * between lines, and the inserted lines are cut at LF again, so the document's own line break joins them.
 */
function applyFix(view: EditorView, issue: DgIssue, at: number): void {
  const doc = view.state.doc;
  const fix = dgQuickFix(doc.toString(), { ...issue, line: doc.lineAt(Math.min(at, doc.length)).number });
  if (fix === undefined) return;
  view.dispatch({ changes: { from: fix.from, to: fix.to, insert: Text.of(fix.insert.split('\n')) } });
}

/**
 * The editor's diagnostics for checker or game issues. A line past the end is drawn on the last line and a
 * column past a line's end at that end, so a game that counts differently still shows its mark somewhere.
 */
export function toEditorDiagnostics(state: EditorState, issues: readonly DgIssue[]): Diagnostic[] {
  const doc = state.doc;
  const text = doc.toString();
  return issues.map((issue) => {
    const lineNumber = Math.min(
      Math.max(Number.isFinite(issue.line) ? Math.trunc(issue.line) : 1, 1),
      doc.lines,
    );
    const line = doc.line(lineNumber);
    const column = Number.isFinite(issue.column) ? Math.trunc(issue.column) : 1;
    const from = Math.min(line.from + Math.max(column - 1, 0), line.to);
    const fix = dgQuickFix(text, { ...issue, line: lineNumber });
    return {
      from,
      to: Math.min(from + 1, line.to),
      severity: issue.severity,
      message: issue.message,
      source: DG_DIAGNOSTIC_SOURCE,
      ...(fix && {
        actions: [{ name: fix.label, apply: (view: EditorView, at: number) => applyFix(view, issue, at) }],
      }),
    };
  });
}
