/**
 * One character window of the main grid: a header with the character's name, game, class and level, its
 * vital bars and the window's tools; the line tying it to an automation profile; a status line while it is
 * not connected; the game text; and the command line.
 */
import { useCallback, useEffect, useMemo, useState, type MouseEvent, type ReactNode } from 'react';
import { modalLayerShown } from '../components/modalLayers';
import { targetLabel } from '../foundation/gameTargets';
import { Announcer, type AnnouncedSession } from './Announcer';
import { classKey } from './buffCasting';
import { mageFacts } from './mageFacts';
import { monkFacts } from './monkFacts';
import { ReadStatus } from './ReadStatus';
import {
  CommandLine,
  typedText,
  type CommandInputElement,
  type CommandLineProps,
  type TypedText,
} from './CommandLine';
import type { CommandSession } from './commandLine';
import { DisconnectCard } from './DisconnectCard';
import type { GameLine } from '../session/gameLine';
import { GameTextView, isPlainTextClick, type GameTextSession } from './GameTextView';
import { statusName, type SessionData } from '../session/sessionData';
import { Vitals } from './VitalBars';
import { useSessionData } from './viewHooks';

/** One character of a linked group, as the "Type as" choice lists it. */
export interface LinkChoice {
  readonly id: string;
  readonly name: string;
  readonly master: boolean;
}

export interface PaneLink {
  readonly choices: readonly LinkChoice[];
  /** The character this pane shows and types as. */
  readonly onChoose: (id: string) => void;
}

/** What a pane needs of its session: the main window's own, or a pop-out's mirror of it. */
export type PaneSession = GameTextSession &
  CommandSession &
  AnnouncedSession & {
    readonly gameApiUrl: string | null;
    disconnect(): void;
  };

/** The autopilot switch of the window's owner, for the character logged in. */
export interface PaneAutopilot {
  /** Whether Auto is on for the character of this name. */
  readonly isOn: (name: string) => boolean;
  /** The character's profile, or Everyone, has a rule switched on. */
  readonly hasRules: () => boolean;
  readonly onSwitch: (name: string, on: boolean) => void;
}

/** The logged-in character of a pane, as its profile line shows it. */
export interface PaneCharacter {
  readonly name: string;
  /** As the game names it; empty while the game has not said. */
  readonly className: string;
}

export interface CharacterPaneProps {
  readonly session: PaneSession;
  /** Present when the window's owner handles Auto. */
  readonly autopilot?: PaneAutopilot;
  /**
   * The line under the header for the logged-in character, when the window's owner keeps automation
   * profiles: it shows which profile the character runs, lets the player choose another, and holds the
   * Auto button in place of the header's.
   */
  readonly profileLine?: (character: PaneCharacter) => ReactNode;
  /** The window's name before its character logs in. */
  readonly label: string;
  readonly master: boolean;
  readonly focused: boolean;
  /** Rendered but not shown (screen-reader mode: every window but the active one). */
  readonly hidden: boolean;
  /** False in single-input mode, where the shared command box is used. */
  readonly showInput: boolean;
  /** Shows the master's room lines here too. */
  readonly showAll: boolean;
  /** Screen-reader mode for this pane: the text is reviewable and new text is announced. */
  readonly announce: boolean;
  readonly channelsInMud: boolean;
  readonly quietCombat: boolean;
  readonly deferLoginAnnouncement: boolean;
  /** The combat overlay drawn over the game text, when this pane has one. */
  readonly overlay?: ReactNode;
  /** Reference clicks in the game text (builders in build mode). */
  readonly onRef?: (kind: string, vnum: number, raw: string) => void;
  /** Linked play: the characters this pane can show and type as. */
  readonly link?: PaneLink;
  readonly onFocus: () => void;
  readonly onMakeMaster: () => void;
  /** One step smaller (-1) or larger (+1) text in this window; the tools offer it only when given. */
  readonly onTextSize?: (step: -1 | 1) => void;
  /** Opens this window on its own; the tools offer it only when given. */
  readonly onPopout?: () => void;
  readonly onClose: () => void;
  /** Connects a closed window again (re-reading a stored password and arming the login). */
  readonly onReconnect: () => void;
  /** Opens the character chooser for this window. */
  readonly onAnotherCharacter: () => void;
  /** Closes this character; the window's own close when not given. */
  readonly onCloseCharacter?: () => void;
  /** Quits the client. */
  readonly onQuitClient: () => void;
  /** Puts the keyboard focus into the window's command line, or the shared box. */
  readonly focusCommandLine: () => void;
  /** Hands the command-line element to the owner for focusing. */
  readonly registerInput?: (element: CommandInputElement | null) => void;
}

const offline = (data: SessionData) => data.state === 'closed' || data.state === 'idle';

/** The line under the header while the window is not connected. */
export function connectionStatus(data: SessionData): string | undefined {
  switch (data.state) {
    case 'connected':
      return undefined;
    case 'connecting':
      return 'Connecting…';
    case 'closed':
      return data.closeReason === ''
        ? 'Not connected. Press Enter in the command line to reconnect.'
        : `Not connected: ${data.closeReason}. Press Enter in the command line to reconnect.`;
    case 'idle':
      return 'Not connected. Press Enter to connect.';
  }
}

const showsRoomLines = (line: GameLine) => line.tag !== 'room';

/** The linked characters; `current` is the one the pane shows. */
function TypeAs({ link, current }: { readonly link: PaneLink; readonly current: string }) {
  return (
    <select
      className="type-as"
      aria-label="Type as"
      title="Session link: the character this window shows and types as"
      value={current}
      onChange={(event) => link.onChoose(event.target.value)}
    >
      {link.choices.map((choice) => (
        <option key={choice.id} value={choice.id}>
          {choice.master ? `★ ${choice.name}` : choice.name}
        </option>
      ))}
    </select>
  );
}

export function AutoButton({
  autopilot,
  name,
}: {
  readonly autopilot: PaneAutopilot;
  readonly name: string;
}) {
  const on = autopilot.isOn(name);
  // It reads "Auto ON": the word "Auto" stands before the switch, so that what the switch itself shows is
  // part of its name ("Autopilot for <name>: ON") for those who speak or hear it.
  return (
    <span className="pane-auto">
      <span aria-hidden="true">Auto </span>
      <button
        type="button"
        aria-pressed={on}
        aria-label={`Autopilot for ${name}: ${on ? 'ON' : 'OFF'}`}
        title={
          autopilot.hasRules()
            ? "Autopilot: while this character is fighting, send its profile's first rule that applies"
            : "Autopilot: this window's profile has no rules switched on yet (Profiles, Autopilot tab)"
        }
        onClick={() => autopilot.onSwitch(name, !on)}
      >
        {on ? 'ON' : 'OFF'}
      </button>
    </span>
  );
}

interface PaneCommandLineProps extends Omit<CommandLineProps, 'value' | 'onChange'> {
  readonly typed: TypedText;
}

/**
 * The pane's command line. Its field keeps the typed text, so a keystroke renders nothing; the pane keeps a
 * copy, so the text survives the row being taken away and shown again (single-input mode switched on and
 * off).
 */
function PaneCommandLine({ typed, ...props }: PaneCommandLineProps) {
  return <CommandLine {...props} value={typed.read()} onChange={typed.keep} />;
}

export function CharacterPane(props: CharacterPaneProps) {
  const { session, master, focused, hidden, showInput, announce, link, focusCommandLine } = props;
  const data = useSessionData(session);
  const [typed] = useState(typedText);
  // "Offline" hides the disconnect card of this connection; the next connection's close shows it again.
  const [dismissedEpoch, setDismissedEpoch] = useState<SessionData['epoch'] | null>(null);
  const showCard = data.state === 'closed' && dismissedEpoch !== data.epoch;
  const { onReconnect } = props;
  const reconnect = useCallback(() => {
    setDismissedEpoch(session.data.epoch);
    onReconnect();
  }, [session, onReconnect]);
  const name = statusName(data) ?? props.label;
  const loggedIn = data.status !== null;
  const className = typeof data.status?.class === 'string' ? data.status.class : '';
  const level = typeof data.status?.level === 'number' ? data.status.level : undefined;
  const game = targetLabel(session.gameApiUrl);
  const character = statusName(data);
  const { profileLine } = props;
  const showsProfile = profileLine !== undefined && loggedIn && character !== undefined;
  const status = connectionStatus(data);

  // Room descriptions belong to the master's window unless this one is asked to show everything.
  const filter = useMemo(
    () => (master || props.showAll || announce ? undefined : showsRoomLines),
    [master, props.showAll, announce],
  );

  const active = !offline(data);
  useEffect(() => {
    if (!focused || !active) return;
    const frame = requestAnimationFrame(() => {
      if (!modalLayerShown()) focusCommandLine();
    });
    return () => cancelAnimationFrame(frame);
  }, [focused, active, focusCommandLine]);

  const onTextClick = useCallback(
    (event: MouseEvent) => {
      if (isPlainTextClick(event)) focusCommandLine();
    },
    [focusCommandLine],
  );

  const classes = ['pane', master && 'master', focused && 'focused', !showInput && 'no-input'].filter(
    Boolean,
  );
  return (
    <section
      className={classes.join(' ')}
      hidden={hidden}
      aria-label={announce ? `Play as ${name}` : undefined}
      onMouseDownCapture={props.onFocus}
    >
      <header className="pane-head">
        <div className="pane-title">
          <span className="pane-name">{name}</span>
          <span
            className="tag game-tag"
            aria-label={`Game connection: ${game}`}
            title="This character's connected game"
          >
            {game}
          </span>
          {loggedIn && (
            <span className="pane-class">
              {[className, level].filter((part) => part !== '' && part !== undefined).join(' ')}
            </span>
          )}
          <span className="tag role-tag">{master ? 'Master' : 'Follower'}</span>
        </div>
        {data.vitals && (
          <Vitals
            vitals={data.vitals}
            ninja={className.toLowerCase() === 'ninja'}
            mage={classKey(className) === 'magicuser'}
            mageFacts={mageFacts(data.status?.mage)}
            monk={classKey(className) === 'monk' ? monkFacts(data.status?.monk) : undefined}
          />
        )}
        <div className="pane-tools">
          {!showInput && link && <TypeAs link={link} current={session.id} />}
          {!master && (
            <button
              type="button"
              title="Make this the master window"
              aria-label="Make this the master window"
              onClick={props.onMakeMaster}
            >
              ★
            </button>
          )}
          {props.onTextSize && (
            <>
              {/* "A−" and "A+" are drawn as pictures: as text they would be a visible label the name lacks. */}
              <button
                type="button"
                className="text-size"
                data-glyph="A−"
                title="Smaller text in this window"
                aria-label="Smaller text in this window"
                onClick={() => props.onTextSize?.(-1)}
              />
              <button
                type="button"
                className="text-size"
                data-glyph="A+"
                title="Larger text in this window"
                aria-label="Larger text in this window"
                onClick={() => props.onTextSize?.(1)}
              />
            </>
          )}
          {props.autopilot && loggedIn && character !== undefined && !showsProfile && (
            <AutoButton autopilot={props.autopilot} name={character} />
          )}
          {props.onPopout && (
            <button type="button" title="Open in its own window" onClick={props.onPopout}>
              Pop out
            </button>
          )}
          {offline(data) ? (
            <button type="button" onClick={reconnect}>
              Connect
            </button>
          ) : (
            <button type="button" onClick={() => session.disconnect()}>
              Disconnect
            </button>
          )}
          <button
            type="button"
            title="Close this window"
            aria-label="Close this window"
            onClick={props.onClose}
          >
            ✕
          </button>
        </div>
        {showsProfile && profileLine({ name: character, className })}
      </header>
      <div className="pane-body" onClick={onTextClick}>
        {status !== undefined && (
          <p className="pane-status" role="status">
            {status}
          </p>
        )}
        {props.overlay === undefined ? (
          <GameTextView session={session} filter={filter} onRef={props.onRef} keyboardReview={announce} />
        ) : (
          <div className="combat-hud-host">
            <GameTextView session={session} filter={filter} onRef={props.onRef} keyboardReview={announce} />
            {props.overlay}
          </div>
        )}
        {showCard && (
          <DisconnectCard
            key={data.epoch}
            name={name}
            reason={data.closeReason}
            actions={{
              reconnect,
              anotherCharacter: props.onAnotherCharacter,
              offline: () => setDismissedEpoch(data.epoch),
              closeCharacter: props.onCloseCharacter ?? props.onClose,
              quit: props.onQuitClient,
            }}
          />
        )}
      </div>
      {announce && (
        <Announcer
          session={session}
          channelsInMud={props.channelsInMud}
          quietCombat={props.quietCombat}
          deferLogin={props.deferLoginAnnouncement && !loggedIn}
        />
      )}
      {showInput && (
        <div className="input-row">
          {link && <TypeAs link={link} current={session.id} />}
          <PaneCommandLine
            session={session}
            typed={typed}
            onReconnect={reconnect}
            placeholder={data.passwordPrompt ? 'Password' : `Command for ${name}`}
            label={`Command for ${name}`}
            registerInput={props.registerInput}
            beforeInput={announce ? <ReadStatus session={session} /> : undefined}
          />
        </div>
      )}
    </section>
  );
}
