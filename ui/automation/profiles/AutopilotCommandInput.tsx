import { useEffect, useRef } from 'react';
import { insertWord, targetWords } from './autopilotEditing';

/** The command box of an autopilot rule, with a choice that puts a target word where the caret is. */
export function AutopilotCommandInput({
  command,
  onCommand,
}: {
  readonly command: string;
  readonly onCommand: (command: string) => void;
}) {
  const box = useRef<HTMLInputElement>(null);
  const caret = useRef<number | null>(null);
  // The caret goes after an inserted word once the box shows the new command.
  useEffect(() => {
    if (caret.current === null || !box.current) return;
    box.current.focus();
    box.current.setSelectionRange(caret.current, caret.current);
    caret.current = null;
  }, [command]);
  return (
    <>
      <input
        ref={box}
        type="text"
        className="grow"
        aria-label="Command"
        placeholder="cast 'heal'"
        value={command}
        onChange={(event) => onCommand(event.target.value)}
      />
      <select
        className="target-choice"
        aria-label="Insert a target"
        value=""
        onChange={(event) => {
          const field = box.current;
          const start = field?.selectionStart ?? command.length;
          const end = field?.selectionEnd ?? start;
          const inserted = insertWord(command, start, end, event.target.value);
          caret.current = inserted.caret;
          onCommand(inserted.text);
        }}
      >
        <option value="">Insert target…</option>
        {targetWords.map(([word, label]) => (
          <option key={word} value={word}>
            {label}
          </option>
        ))}
      </select>
    </>
  );
}
