/**
 * The "Read status" button of a character window in screen-reader mode and the status region it speaks
 * into.
 */
import './GameTextView.css';
import { useState } from 'react';
import { statusSentence } from './spokenText';
import { useSessionData, type DataSource } from './viewHooks';

/**
 * The "Read status" button and the polite status region it speaks into. Pressing it twice with nothing
 * changed says "Status again." first, so that the screen reader speaks the second press too.
 */
export function ReadStatus({ session }: { readonly session: DataSource }) {
  const data = useSessionData(session);
  const [spoken, setSpoken] = useState('');
  const read = () => {
    const text = statusSentence(data);
    setSpoken((previous) => (previous === text ? `Status again. ${text}` : text));
  };
  return (
    <>
      <button
        type="button"
        className="read-status"
        aria-label="Read status for room, exits and health"
        onClick={read}
      >
        Read status
      </button>
      <div className="sr-only" role="status" aria-live="polite" aria-label="Requested character status">
        {spoken}
      </div>
    </>
  );
}
