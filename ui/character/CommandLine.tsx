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
  readonly value: string;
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

/**
 * The input of a command line: one row growing with its content up to ten rows, or, while `masked`, a
 * single-line password field labelled "Password". Spelling check, correction, capitals and autocomplete are
 * off: commands are not prose.
 */
export function CommandInput(props: CommandInputProps) {
  const { masked, value, onChange, onKeyDown, onFocus, inputRef, placeholder, label, autoFocus } = props;
  const area = useRef<HTMLTextAreaElement | null>(null);
  const element = useRef<CommandInputElement | null>(null);
  // Whether the player is in this command line: the focus left for nothing else since it came here.
  const holdsFocus = useRef(false);

  useLayoutEffect(() => {
    if (!masked && area.current) fitRows(area.current);
  }, [masked, value]);

  // The game asks for a password, or has its answer: the field is swapped for another element, and the
  // focus the old one had goes with it, so the player goes on typing where they were.
  const swapped = useRef(false);
  useLayoutEffect(() => {
    if (!swapped.current) {
      swapped.current = true;
      return;
    }
    const active = document.activeElement;
    if (holdsFocus.current && (active === null || active === document.body)) element.current?.focus();
  }, [masked]);

  const keep = (node: CommandInputElement | null) => {
    element.current = node;
    inputRef?.(node);
  };

  const common = {
    className: 'cmd',
    value,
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
    onKeyDown,
  } as const;
  if (masked) {
    return (
      <input
        {...common}
        ref={keep}
        type="password"
        aria-label="Password"
        onChange={(event) => onChange(event.target.value)}
      />
    );
  }
  return (
    <textarea
      {...common}
      ref={(node) => {
        area.current = node;
        keep(node);
      }}
      rows={1}
      aria-label={label}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}

export interface CommandKeysOptions {
  readonly value: string;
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
  const caretToEnd = useRef(false);

  useLayoutEffect(() => {
    const element = input.current;
    if (!caretToEnd.current || !element) return;
    caretToEnd.current = false;
    element.setSelectionRange(value.length, value.length);
  });

  const recall = (text: string) => {
    kept.current = false;
    input.current?.focus();
    if (text === value) {
      input.current?.setSelectionRange(text.length, text.length);
      return;
    }
    caretToEnd.current = true;
    onChange(text);
  };

  const onEdit = (text: string) => {
    search.current = null;
    kept.current = false;
    caretToEnd.current = false;
    onChange(text);
  };

  const enter = () => {
    const targets = send(value);
    search.current = null;
    if (targets === null) return;
    const history: CommandHistory = historyOf(historyOwner);
    if (value !== '' && !masked) setHistoryOf(historyOwner, pushHistory(history, value, prefs.separator));
    if (keepInputAfterSend(value, masked, targets, prefs.keepInput, prefs.separator)) {
      kept.current = true;
      input.current?.select();
    } else {
      kept.current = false;
      onChange('');
    }
  };

  const step = (direction: 'up' | 'down') => {
    const history = historyOf(historyOwner);
    const from =
      direction === 'up' && search.current === null && kept.current
        ? searchFromKept(history, value)
        : search.current;
    const found = historySearch(history, value, from, direction);
    if (found === undefined) return;
    search.current = found.search;
    recall(found.text);
  };

  const onKeyDown = (event: KeyboardEvent<CommandInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    const element = event.currentTarget;
    const start = element.selectionStart ?? value.length;
    const end = element.selectionEnd ?? value.length;
    switch (event.key) {
      case 'Enter':
        if (event.shiftKey) return;
        event.preventDefault();
        enter();
        return;
      case 'ArrowUp':
        if (masked || value.slice(0, start).includes('\n')) return;
        event.preventDefault();
        step('up');
        return;
      case 'ArrowDown':
        if (masked || value.slice(end).includes('\n')) return;
        event.preventDefault();
        step('down');
        return;
      case 'ArrowLeft':
        if (!kept.current || value === '' || start !== 0 || end !== value.length) return;
        event.preventDefault();
        element.setSelectionRange(value.length - 1, value.length - 1);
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
