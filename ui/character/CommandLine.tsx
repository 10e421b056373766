/**
 * Where the player types: the input itself (`CommandInput`), the keys that send and recall commands
 * (`useCommandKeys`, shared with the shared command box), the history menu and a character window's
 * command line (`CommandLine`).
 */
import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type ChangeEvent,
  type FocusEvent,
  type KeyboardEvent,
  type ReactNode,
  type RefObject,
} from 'react';
import type { ClientPrefs } from '../foundation/prefs';
import {
  historyOf,
  historySearch,
  pushHistory,
  searchFromKept,
  setHistoryOf,
  type CommandHistory,
  type HistorySearch,
} from './commandHistory';
import { isOffline, keepInputAfterSend, sendTyped, type CommandSession } from './commandLine';
import { useClientPrefs } from './prefsHooks';
import { useSessionData } from './viewHooks';

/** The input element of a command line: a growing text area, or the password field. */
export type CommandInputElement = HTMLTextAreaElement | HTMLInputElement;

/** The text area grows with its content up to this many rows, then scrolls. */
const MAX_ROWS = 10;
/** How many of the newest commands the history menu offers. */
const MENU_ENTRIES = 20;

export interface CommandInputProps {
  /** A single-line password field instead of the text area. */
  readonly masked: boolean;
  /** The text; the field takes it when it changes. The field's own edits need not come back here. */
  readonly value: string;
  /** Each edit of the player's, with the field's new text. */
  readonly onChange: (text: string) => void;
  readonly onKeyDown?: (event: KeyboardEvent<CommandInputElement>) => void;
  readonly onFocus?: () => void;
  readonly inputRef?: (element: CommandInputElement | null) => void;
  readonly placeholder?: string;
  readonly label: string;
  readonly autoFocus?: boolean;
}

/** The font of a text area's rows, as its computed style gives it. */
const rowFont = (style: CSSStyleDeclaration) => `${style.fontSize}/${style.lineHeight} ${style.fontFamily}`;

/** The text areas whose text filled a single row at their last fit, with the font of that row. */
const singleRowFits = new WeakMap<HTMLTextAreaElement, string>();

/**
 * Whether the area still holds a single row at the height the last fit gave it. Typing on one row is most
 * keystrokes; measuring them again would size the area to "auto" and back, which lays out the whole pane
 * around it twice a key.
 */
function stillSingleRow(area: HTMLTextAreaElement): boolean {
  const font = singleRowFits.get(area);
  if (font === undefined || area.clientHeight === 0 || area.scrollHeight > area.clientHeight) return false;
  return rowFont(getComputedStyle(area)) === font;
}

/**
 * The containment of a text area whose height the last fit set. Its size then depends on nothing inside it,
 * and saying so lets the web view lay out and paint only the field at a key press: without it, WebKit lays
 * out the grids around the field again and paints the whole stage, character windows and side panel, a
 * few megabytes of pixels for every key.
 */
const FITTED_CONTAINMENT = 'size layout';

/** Sizes a text area to its content, at most `MAX_ROWS` rows; beyond that it scrolls. */
function fitRows(area: HTMLTextAreaElement): void {
  if (stillSingleRow(area)) return;
  singleRowFits.delete(area);
  // Measured at its own height, from its content.
  area.style.contain = '';
  area.style.height = 'auto';
  const content = area.scrollHeight;
  // Not laid out (hidden, or a page without layout): leave the natural height.
  if (content === 0) {
    area.style.height = '';
    return;
  }
  // At "auto" the area is one row high: content no taller than that is a single row.
  const singleRow = content <= area.clientHeight;
  const style = getComputedStyle(area);
  const fontSize = parseFloat(style.fontSize) || 12.5;
  const lineHeight = parseFloat(style.lineHeight) || fontSize * 1.2;
  const padding = (parseFloat(style.paddingTop) || 0) + (parseFloat(style.paddingBottom) || 0);
  const border = (parseFloat(style.borderTopWidth) || 0) + (parseFloat(style.borderBottomWidth) || 0);
  const limit = MAX_ROWS * lineHeight + padding;
  area.style.height = `${Math.min(content, limit) + border}px`;
  area.style.overflowY = content > limit ? 'auto' : 'hidden';
  area.style.contain = FITTED_CONTAINMENT;
  if (singleRow) singleRowFits.set(area, rowFont(style));
}

/** Fits a command line's text area to its text; a password field keeps its single row. */
function fitField(field: CommandInputElement): void {
  if (field instanceof HTMLTextAreaElement) fitRows(field);
}

/**
 * Puts a text in a command line's field, as a recalled or cleared command, with the caret at its end. The
 * field, not a render, takes the text: see `CommandInput`.
 */
function showText(field: CommandInputElement, text: string): void {
  if (field.value !== text) {
    field.value = text;
    fitField(field);
  }
  field.setSelectionRange(text.length, text.length);
}

/** A copy of the text typed in a command line, for its owner to give back when it renders the line again. */
export interface TypedText {
  read(): string;
  keep(text: string): void;
}

export function typedText(): TypedText {
  let text = '';
  return {
    read: () => text,
    keep: (typed) => {
      text = typed;
    },
  };
}

/**
 * The input of a command line: one row growing with its content up to ten rows, or, while `masked`, a
 * single-line password field labelled "Password". Spelling check, correction, capitals and autocomplete are
 * off: commands are not prose.
 *
 * The field keeps its own text: a key the player types changes the field and calls `onChange`, and nothing
 * is rendered for it. Rendering the command line again at every key ran React's whole render and commit
 * for one character, most of the page's work for a key. A `value` that changes takes the field's place, and
 * the field's text goes with it when it is swapped for the password field or back.
 */
export function CommandInput(props: CommandInputProps) {
  const { masked, value, onChange, onKeyDown, onFocus, inputRef, placeholder, label, autoFocus } = props;
  const element = useRef<CommandInputElement | null>(null);
  // The text the field started with; later texts are put in by the effect below, never by a render.
  const [initialText] = useState(value);
  // The text of a field being swapped for the other kind, for the one that replaces it.
  const carried = useRef<string | null>(null);
  // Whether the player is in this command line: the focus left for nothing else since it came here.
  const holdsFocus = useRef(false);

  useLayoutEffect(() => {
    const field = element.current;
    if (field && field.value !== value) {
      field.value = value;
      fitField(field);
    }
  }, [value]);

  // The game asks for a password, or has its answer: the field is swapped for another element, and the
  // focus the old one had goes with it, so the player goes on typing where they were.
  const swapped = useRef(false);
  useLayoutEffect(() => {
    const field = element.current;
    if (field) fitField(field);
    if (!swapped.current) {
      swapped.current = true;
      return;
    }
    const active = document.activeElement;
    if (holdsFocus.current && (active === null || active === document.body)) field?.focus();
  }, [masked]);

  const keep = (node: CommandInputElement | null) => {
    if (node === null) {
      carried.current = element.current?.value ?? null;
    } else if (carried.current !== null) {
      if (node.value !== carried.current) node.value = carried.current;
      carried.current = null;
    }
    element.current = node;
    inputRef?.(node);
  };

  const common = {
    className: 'cmd',
    defaultValue: initialText,
    placeholder,
    autoFocus,
    spellCheck: false,
    autoCorrect: 'off',
    autoCapitalize: 'off',
    autoComplete: 'off',
    onFocus: () => {
      holdsFocus.current = true;
      onFocus?.();
    },
    onBlur: (event: FocusEvent<CommandInputElement>) => {
      if (event.relatedTarget !== null) holdsFocus.current = false;
    },
    onChange: (event: ChangeEvent<CommandInputElement>) => {
      fitField(event.target);
      onChange(event.target.value);
    },
    onKeyDown,
    ref: keep,
  } as const;
  if (masked) return <input {...common} type="password" aria-label="Password" />;
  return <textarea {...common} rows={1} aria-label={label} />;
}

export interface CommandKeysOptions {
  /** The text the owner last gave the field; the field's own text is read from `input` when there is one. */
  readonly value: string;
  /** Each change of the text, the player's edits and the texts the keys put in the field. */
  readonly onChange: (text: string) => void;
  /** Whose history is used: the session, or the shared box's own owner. */
  readonly historyOwner: object;
  /** A password is being asked for: no history, no recall, nothing kept. */
  readonly masked: boolean;
  readonly prefs: Pick<ClientPrefs, 'separator' | 'keepInput'>;
  readonly input: RefObject<CommandInputElement | null>;
  /**
   * Sends the text and returns the sessions it went to; returns null when Enter did something else (such as
   * reconnecting) and the input should stay as it is.
   */
  readonly send: (text: string) => readonly CommandSession[] | null;
}

export interface CommandKeys {
  readonly onKeyDown: (event: KeyboardEvent<CommandInputElement>) => void;
  /** An edit by the player: it ends any search and drops the kept text. */
  readonly onEdit: (text: string) => void;
  /** Puts a text in the input with the caret at its end, as a recalled command; the input takes the focus. */
  readonly recall: (text: string) => void;
}

/**
 * The keys of a command line. Enter sends (Shift+Enter is a new line), Up and Down search the history by
 * the typed prefix (left to the text area while a line break stands before or after the caret), and Left
 * on a kept, fully selected text puts the caret before its last character. Keys are left alone while an
 * input method is composing.
 */
export function useCommandKeys(options: CommandKeysOptions): CommandKeys {
  const { value, onChange, historyOwner, masked, prefs, input, send } = options;
  const search = useRef<HistorySearch | null>(null);
  const kept = useRef(false);

  /** The text in the field: what the player typed, which no render has passed back as `value`. */
  const typed = () => input.current?.value ?? value;

  const put = (text: string) => {
    const field = input.current;
    if (field) showText(field, text);
    onChange(text);
  };

  const recall = (text: string) => {
    kept.current = false;
    input.current?.focus();
    if (text === typed()) {
      input.current?.setSelectionRange(text.length, text.length);
      return;
    }
    put(text);
  };

  const onEdit = (text: string) => {
    search.current = null;
    kept.current = false;
    onChange(text);
  };

  const enter = () => {
    const text = typed();
    const targets = send(text);
    search.current = null;
    if (targets === null) return;
    const history: CommandHistory = historyOf(historyOwner);
    if (text !== '' && !masked) setHistoryOf(historyOwner, pushHistory(history, text, prefs.separator));
    if (keepInputAfterSend(text, masked, targets, prefs.keepInput, prefs.separator)) {
      kept.current = true;
      input.current?.select();
    } else {
      kept.current = false;
      put('');
    }
  };

  const step = (direction: 'up' | 'down') => {
    const history = historyOf(historyOwner);
    const text = typed();
    const from =
      direction === 'up' && search.current === null && kept.current
        ? searchFromKept(history, text)
        : search.current;
    const found = historySearch(history, text, from, direction);
    if (found === undefined) return;
    search.current = found.search;
    recall(found.text);
  };

  const onKeyDown = (event: KeyboardEvent<CommandInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    const element = event.currentTarget;
    const text = element.value;
    const start = element.selectionStart ?? text.length;
    const end = element.selectionEnd ?? text.length;
    switch (event.key) {
      case 'Enter':
        if (event.shiftKey) return;
        event.preventDefault();
        enter();
        return;
      case 'ArrowUp':
        if (masked || text.slice(0, start).includes('\n')) return;
        event.preventDefault();
        step('up');
        return;
      case 'ArrowDown':
        if (masked || text.slice(end).includes('\n')) return;
        event.preventDefault();
        step('down');
        return;
      case 'ArrowLeft':
        if (!kept.current || text === '' || start !== 0 || end !== text.length) return;
        event.preventDefault();
        element.setSelectionRange(text.length - 1, text.length - 1);
        kept.current = false;
        return;
    }
  };

  return { onKeyDown, onEdit, recall };
}

export interface HistoryMenuProps {
  /** Whose history the menu lists (read when it opens). */
  readonly historyOwner: object;
  readonly onChoose: (text: string) => void;
}

/**
 * The "⟲" button and its menu of the newest commands, the oldest of them at the top. Choosing one, pressing
 * outside the menu or Escape closes it.
 */
export function HistoryMenu({ historyOwner, onChoose }: HistoryMenuProps) {
  const [entries, setEntries] = useState<CommandHistory | null>(null);
  const root = useRef<HTMLDivElement | null>(null);
  const open = entries !== null;

  useEffect(() => {
    if (!open) return undefined;
    const outside = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setEntries(null);
    };
    const escape = (event: globalThis.KeyboardEvent) => {
      if (event.key === 'Escape') setEntries(null);
    };
    document.addEventListener('pointerdown', outside, true);
    document.addEventListener('keydown', escape, true);
    return () => {
      document.removeEventListener('pointerdown', outside, true);
      document.removeEventListener('keydown', escape, true);
    };
  }, [open]);

  const toggle = () => setEntries(open ? null : historyOf(historyOwner).slice(0, MENU_ENTRIES).reverse());

  return (
    <div className="history-menu" ref={root}>
      <button
        type="button"
        className="history-button"
        title="Recent commands"
        aria-label="Recent commands"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={toggle}
      >
        ⟲
      </button>
      {open && (
        <div className="history-list" role="menu" aria-label="Recent commands">
          {entries.length === 0 ? (
            <div className="history-empty" role="menuitem" aria-disabled="true">
              No commands yet
            </div>
          ) : (
            entries.map((entry, index) => (
              <button
                key={index}
                type="button"
                role="menuitem"
                onClick={() => {
                  setEntries(null);
                  onChoose(entry);
                }}
              >
                {entry}
              </button>
            ))
          )}
        </div>
      )}
    </div>
  );
}

export interface CommandLineProps {
  /** The session the window types as. */
  readonly session: CommandSession;
  /** The input text; the character window keeps it so that it survives re-rendering. */
  readonly value: string;
  readonly onChange: (text: string) => void;
  /** Enter on a blank input while the session is closed or idle: the window's reconnect. */
  readonly onReconnect: () => void;
  readonly placeholder: string;
  readonly label: string;
  /** Hands the input element to the owner for focusing; called again when the element changes. */
  readonly registerInput?: (element: CommandInputElement | null) => void;
  readonly onFocus?: () => void;
  readonly autoFocus?: boolean;
  /** Placed between the history menu and the input ("Read status" in screen-reader mode). */
  readonly beforeInput?: ReactNode;
}

/**
 * A character window's command line: the history menu (when the player turned it on and no password is
 * asked), then the input, masked while the game asks for a password. The history belongs to the session.
 */
export function CommandLine(props: CommandLineProps) {
  const { session, value, onChange, onReconnect, placeholder, label, registerInput, onFocus } = props;
  const data = useSessionData(session);
  const prefs = useClientPrefs();
  const input = useRef<CommandInputElement | null>(null);
  const masked = data.passwordPrompt;

  const keys = useCommandKeys({
    value,
    onChange,
    historyOwner: session,
    masked,
    prefs,
    input,
    send: (text) => {
      if (isOffline(session) && text.trim() === '') {
        onReconnect();
        return null;
      }
      sendTyped(session, text);
      return [session];
    },
  });

  const setInput = useCallback(
    (element: CommandInputElement | null) => {
      input.current = element;
      registerInput?.(element);
    },
    [registerInput],
  );

  return (
    <>
      {prefs.historyButton && !masked && <HistoryMenu historyOwner={session} onChoose={keys.recall} />}
      {props.beforeInput}
      <CommandInput
        masked={masked}
        value={value}
        onChange={keys.onEdit}
        onKeyDown={keys.onKeyDown}
        onFocus={onFocus}
        inputRef={setInput}
        placeholder={placeholder}
        label={label}
        autoFocus={props.autoFocus}
      />
    </>
  );
}
