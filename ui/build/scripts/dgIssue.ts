/** A problem in a game script, from the local checker or from the game's own diagnostics. */
export interface DgIssue {
  /** 1-based line number. */
  readonly line: number;
  /** 1-based column, in UTF-16 code units as the editor counts them. */
  readonly column: number;
  readonly severity: 'error';
  readonly message: string;
}

export const dgError = (line: number, column: number, message: string): DgIssue => ({
  line,
  column,
  severity: 'error',
  message,
});
