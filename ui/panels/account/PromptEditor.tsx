import { useRef } from 'react';
import { promptPreview } from './promptPreview';

export interface PromptToken {
  readonly token: string;
  readonly label: string;
  readonly description: string;
}

const presets: readonly [string, string][] = [
  ['Simple health & mana', '<%h/%Hhp %m/%Mmp> %o'],
  ['Combat & progress', '[N:%S]<%h/%HH %m/%MM>[A:%Av]<%X TNL>%o%t'],
];

export interface PromptEditorProps {
  readonly value: string;
  readonly onChange: (value: string) => void;
  readonly tokens: readonly PromptToken[];
  readonly maxLength?: number;
  readonly disabled?: boolean;
}

/** A prompt text box with presets, code buttons that insert at the caret, and previews in and out of a fight. */
export function PromptEditor({
  value,
  onChange,
  tokens,
  maxLength = 79,
  disabled = false,
}: PromptEditorProps) {
  const box = useRef<HTMLTextAreaElement>(null);
  const insert = (code: string) => {
    const element = box.current;
    const start = element?.selectionStart ?? value.length;
    const end = element?.selectionEnd ?? value.length;
    onChange(value.slice(0, start) + code + value.slice(end));
    // After React has written the new value, the caret goes just after the code.
    requestAnimationFrame(() => {
      element?.focus();
      element?.setSelectionRange(start + code.length, start + code.length);
    });
  };
  const inCombat = promptPreview(value, true);
  const outOfCombat = promptPreview(value, false);
  return (
    <div className="prompt-editor">
      <label className="account-field">
        Prompt text
        <textarea
          ref={box}
          rows={3}
          aria-label="Account prompt text"
          maxLength={maxLength}
          value={value}
          disabled={disabled}
          onChange={(event) => onChange(event.target.value.slice(0, maxLength))}
        />
      </label>
      <p className="account-hint">
        {value.length}/{maxLength} characters. Type any text and add a code where you want a changing value.
        Codes are case-sensitive.
      </p>
      <details open>
        <summary>Build a prompt</summary>
        <p className="account-hint">
          1. Start with a preset, or keep your own text. 2. Place the cursor in the prompt and choose values
          below. 3. Save it to your account, then apply it to this character.
        </p>
        <div className="prompt-buttons">
          {presets.map(([label, text]) => (
            <button key={label} type="button" disabled={disabled} onClick={() => onChange(text)}>
              {label}
            </button>
          ))}
        </div>
        <div className="prompt-buttons">
          {tokens.map((token) => (
            <button
              key={token.token}
              type="button"
              title={token.description}
              disabled={disabled || value.length + token.token.length > maxLength}
              onClick={() => insert(token.token)}
            >
              <code>{token.token}</code> {token.label}
            </button>
          ))}
        </div>
      </details>
      <details>
        <summary>What the prompt codes mean</summary>
        <ul>
          {tokens.map((token) => (
            <li key={token.token}>
              <code>{token.token}</code> — {token.label}: {token.description}
            </li>
          ))}
        </ul>
      </details>
      <p className="account-hint">In combat · sample opponent at 40% health</p>
      <pre className="prompt-preview" aria-label="In-combat preview">
        {value === '' ? '(empty prompt)' : inCombat}
      </pre>
      {outOfCombat !== inCombat && (
        <>
          <p className="account-hint">Out of combat</p>
          <pre className="prompt-preview" aria-label="Out-of-combat preview">
            {outOfCombat}
          </pre>
        </>
      )}
    </div>
  );
}
