/**
 * What the main window shows: the toolbar, the grid of character windows (or the empty stage), the shared
 * command box in single-input mode, the login dialogs and the notices. The state lives in one `MainFrame`
 * made when the page starts; this component renders its snapshots.
 */
import './app/frame.css';
import { useCallback, useEffect, useRef, useState, useSyncExternalStore, type CSSProperties } from 'react';
import { isDesktop } from '../host';
import { artworkUrl } from '../map/artwork';
import { CharacterChooser } from '../session/CharacterChooser';
import { CharacterPane } from '../session/CharacterPane';
import type { CommandInputElement } from '../session/CommandLine';
import { SharedCommandBox } from '../session/SharedCommandBox';
import type { CharacterWindow } from './app/characterWindows';
import { MainFrame } from './app/mainFrame';
import { hostPasswordStore } from './app/passwordStore';
import { RememberOffer } from './app/RememberOffer';
import { shownWindows, type ShownPane } from './app/shownWindows';
import { ToastRegion } from './app/ToastRegion';
import { Toolbar } from './app/Toolbar';
import { ConfirmDialog } from './components/ConfirmDialog';
import type { LayoutSettings } from './layout';
import { useMainLayout, useMainPrefs } from './mainWindowSettings';
import { quietCombatOn, screenReaderOn, type ClientPrefs } from './prefs';
import { useSessionNames } from './useSessionNames';

function useFrame(prefs: ClientPrefs, layout: LayoutSettings): MainFrame {
  const [frame] = useState(
    () =>
      new MainFrame({ desktop: isDesktop, passwords: isDesktop ? hostPasswordStore : null, prefs, layout }),
  );
  useEffect(() => frame.applySettings(prefs, layout), [frame, prefs, layout]);
  useEffect(() => frame.installKeys(window), [frame]);
  useEffect(() => frame.startAutomationTick(), [frame]);
  // Once for the page's life, also where development rendering runs effects twice.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    frame.login.browserStart();
  }, [frame]);
  return frame;
}

interface FramePaneProps {
  readonly frame: MainFrame;
  readonly pane: ShownPane;
  readonly names: ReadonlyMap<string, string>;
  readonly masterId: string | null;
  readonly prefs: ClientPrefs;
  readonly showInput: boolean;
  readonly screenReader: boolean;
}

/** One pane of the grid with the frame's operations for its window. */
function FramePane({ frame, pane, names, masterId, prefs, showInput, screenReader }: FramePaneProps) {
  const { id, session } = pane.window;
  const focusCommandLine = useCallback(() => frame.focusCommandLine(id), [frame, id]);
  const registerInput = useCallback(
    (element: CommandInputElement | null) => frame.registerCommandLine(id, element),
    [frame, id],
  );
  const link = pane.linked && {
    choices: pane.linked.map((member) => ({
      id: member.id,
      name: names.get(member.id) ?? member.id,
      master: member.id === masterId,
    })),
    onChoose: (chosen: string) => frame.focusCharacter(chosen),
  };
  return (
    <CharacterPane
      session={session}
      label={names.get(id) ?? id}
      master={id === masterId}
      focused={pane.focused}
      hidden={pane.hidden}
      showInput={showInput}
      showAll={prefs.followersShowAll || pane.linked !== undefined}
      announce={screenReader && !pane.hidden}
      channelsInMud={prefs.channelsInMud}
      quietCombat={quietCombatOn(prefs)}
      deferLoginAnnouncement={false}
      link={link || undefined}
      onFocus={() => frame.windows.focus(id)}
      onMakeMaster={() => frame.windows.makeMaster(id)}
      onClose={() => frame.closeCharacter(id)}
      onReconnect={() => void frame.login.reconnectCharacter(id)}
      onAnotherCharacter={() => frame.login.openChooser(id)}
      onQuitClient={() => frame.quit()}
      focusCommandLine={focusCommandLine}
      registerInput={registerInput}
    />
  );
}

function EmptyStage({ onAdd }: { readonly onAdd: () => void }) {
  const picture = artworkUrl('overworld');
  return (
    <div className="stage-empty">
      {picture && <img className="stage-artwork" src={picture} alt="" />}
      <h2>No characters connected</h2>
      <p>Add up to four. The first one is the master window; the rest are followers.</p>
      <button type="button" className="primary" onClick={onAdd}>
        Add or connect character
      </button>
    </div>
  );
}

/** Screen-reader mode: which character is played, and a button to play each of the others. */
function CharacterSelection(props: {
  readonly windows: readonly CharacterWindow[];
  readonly active: CharacterWindow;
  readonly names: ReadonlyMap<string, string>;
  readonly onPlay: (id: string) => void;
}) {
  const nameOf = (window: CharacterWindow) => props.names.get(window.id) ?? window.id;
  return (
    <section className="character-selection" aria-label="Character selection">
      <p role="status">Playing as {nameOf(props.active)}</p>
      {props.windows.length > 1 &&
        props.windows.map((window) => (
          <button
            key={window.id}
            type="button"
            aria-pressed={window === props.active}
            onClick={() => props.onPlay(window.id)}
          >
            Play as {nameOf(window)}
          </button>
        ))}
    </section>
  );
}

export function MainApplication() {
  const [prefs] = useMainPrefs();
  const [layout] = useMainLayout();
  const frame = useFrame(prefs, layout);
  const state = useSyncExternalStore(
    (onChange) => frame.windows.onChange(onChange),
    () => frame.windows.state,
  );
  const login = useSyncExternalStore(
    (onChange) => frame.login.onChange(onChange),
    () => frame.login.state,
  );
  const sessions = state.windows.map((window) => window.session);
  const names = useSessionNames(sessions);
  const screenReader = screenReaderOn(prefs);
  const singleInput = layout.inputMode === 'single' && !screenReader;
  const shown = shownWindows(state, prefs, screenReader);
  const openChooser = () => frame.login.openChooser(null);
  const gridStyle = {
    '--col': `${layout.gridCol}%`,
    '--col2': `${100 - layout.gridCol}%`,
    '--row': `${layout.gridRow}%`,
    '--row2': `${100 - layout.gridRow}%`,
  } as CSSProperties;

  return (
    <div className={isDesktop ? 'app' : 'app browser'}>
      <Toolbar
        desktop={isDesktop}
        windowCount={state.windows.length}
        target={state.target}
        onTarget={(target) => frame.windows.setTarget(target)}
        onConnect={openChooser}
      />
      <main className="stage">
        {state.windows.length === 0 ? (
          <EmptyStage onAdd={openChooser} />
        ) : (
          <>
            {screenReader && shown.active && (
              <CharacterSelection
                windows={state.windows}
                active={shown.active}
                names={names}
                onPlay={(id) => frame.focusCharacter(id)}
              />
            )}
            <div className="grid" data-count={shown.count} style={gridStyle}>
              {shown.panes.map((pane) => (
                <FramePane
                  key={pane.window.id}
                  frame={frame}
                  pane={pane}
                  names={names}
                  masterId={state.masterId}
                  prefs={prefs}
                  showInput={!singleInput}
                  screenReader={screenReader}
                />
              ))}
            </div>
            {singleInput && (
              <SharedCommandBox
                sessions={sessions}
                names={names}
                focusId={state.focusId}
                onTarget={(id) => frame.focusCharacter(id)}
                registerInput={(element) => frame.registerSharedBox(element)}
              />
            )}
          </>
        )}
      </main>
      {login.chooser && (
        <CharacterChooser
          forWindow={login.chooser.forWindow !== null}
          names={login.names}
          marks={login.chooser.marks}
          desktop={isDesktop}
          onConnect={(name, saveChosen) => void frame.login.connectSavedCharacter(name, saveChosen)}
          onForget={(name) => frame.login.askForget(name)}
          onNewCharacter={(offerSave) => frame.login.chooseNewCharacter(offerSave)}
          onClose={() => frame.login.closeChooser()}
        />
      )}
      {login.offer && (
        <RememberOffer
          offer={login.offer}
          desktop={isDesktop}
          onSaveName={() => frame.login.saveOfferedName()}
          onSavePassword={() =>
            login.offer?.passwordShown
              ? void frame.login.saveCharacterPassword()
              : frame.login.showPasswordField()
          }
          onPasswordChange={(password) => frame.login.setOfferPassword(password)}
          onClose={() => frame.login.closeOffer()}
        />
      )}
      {login.forget && (
        <ConfirmDialog
          title={`Forget ${login.forget.name}?`}
          yes="Forget"
          danger
          busy={login.forget.busy}
          onYes={() => login.forget && void frame.login.forgetCharacter(login.forget.name)}
          onNo={() => frame.login.cancelForget()}
        >
          <p>
            Remove this name from the character menu and delete its saved passwords for the Live Game,
            Dev/Test and Telnet connections on this computer?
          </p>
        </ConfirmDialog>
      )}
      <ToastRegion toasts={frame.toasts} />
    </div>
  );
}
