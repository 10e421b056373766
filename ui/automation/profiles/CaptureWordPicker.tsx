import { captureWord, nextCapture, patternWords } from './profileEditing';

/** The pattern's words as chips: clicking one makes it the next capture. */
export function CaptureWordPicker({
  pattern,
  onPattern,
}: {
  readonly pattern: string;
  readonly onPattern: (pattern: string) => void;
}) {
  const number = nextCapture(pattern);
  if (pattern.trim() === '' || number === undefined) return null;
  return (
    <div className="capture-picker">
      <span>Click a word that changes from line to line to make it %{number}:</span>{' '}
      {patternWords(pattern).map((word) =>
        word.choosable ? (
          <button
            type="button"
            className="chip"
            key={word.start}
            title={`Replace "${word.core}" with %${number}`}
            onClick={() => onPattern(captureWord(pattern, word, number))}
          >
            {word.text}
          </button>
        ) : (
          <code key={word.start}>{word.text}</code>
        ),
      )}
    </div>
  );
}
