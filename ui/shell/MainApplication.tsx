/**
 * What the main window shows, in rows: the toolbar, the bars that have something to say, the stage (the
 * grid of character windows, or the empty stage, beside the side panel) and the docked chat. The state
 * lives in one `MainFrame` made when the page starts; this component renders its snapshots and places
 * them. In a browser on a narrow screen the same pieces become one view at a time.
 */
import './app/frame.css';
import './app/mainWindow.css';
import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
  type CSSProperties,
  type ReactNode,
} from 'react';
import { ProfilesTool } from './app/ProfilesTool';
import { ProfileLine } from './app/ProfileLine';
import type { ProfilesStore } from '../automation/profileRecords';
import { GuidePanel } from '../guide/GuidePanel';
import { LibraryWindow } from '../map/library/LibraryWindow';
import { AccountWindow } from '../panels/account/AccountWindow';
import { isDesktop } from '../host';
import { artworkUrl } from '../map/artwork';
import { startWalk } from './app/walks';
import { MapWindow } from '../map/views/MapWindow';
import { MiniMap } from '../map/views/MiniMap';
import { useKeepGameFocused } from '../map/views/mapSettings';
import { CharacterChooser } from '../character/CharacterChooser';
import { CharacterPane, type PaneCharacter } from '../character/CharacterPane';
import { CombatHud } from '../panels/CombatHud';
import { SidePanelSection, type SidePanelProps } from '../panels/SidePanel';
import type { CommandInputElement } from '../character/CommandLine';
import { ExitButtons } from '../character/ExitButtons';
import { SharedCommandBox } from '../character/SharedCommandBox';
import { MigrationBar, UpdateBar } from './app/Bars';
import { AccountSyncPanel } from './backup/AccountSyncPanel';
import { BackupPanel } from './backup/BackupPanel';
import { useMainWindowBackup } from './backup/mainWindowBackup';
import { CharacterGrid } from './app/CharacterGrid';
import type { CharacterWindow } from './app/characterWindows';
import {
  dockArrangement,
  dockSwitches,
  dockToggled,
  layoutFromDock,
  narrowDockArrangement,
} from './app/dockArrangement';
import { DockedChat } from './app/DockedChat';
import { useDockOpen } from './app/dockOpen';
import { MainFrame } from './app/mainFrame';
import { NarrowControls } from './app/NarrowControls';
import { useNarrowScreen, useNarrowView, type NarrowView } from './app/narrowScreen';
import { ToolWindowsFillScreen } from '../components/toolWindowPlacement';
import { hostPasswordStore } from './app/passwordStore';
import type { PopoutControls } from './app/popouts';
import { RememberOffer } from './app/RememberOffer';
import { StarterUpgradeOffers } from './app/StarterUpgradeOffers';
import { chatHeightAfterDrag, dockWidthAfterDrag } from './app/resizeBars';
import { pickSession, shownWindows, type ShownPane } from './app/shownWindows';
import { SideDock } from './app/SideDock';
import { ToastRegion } from './app/ToastRegion';
import { FrameToolbar } from './app/FrameToolbar';
import type { ToolOpeners } from './app/Toolbar';
import { useToolbarFacts } from './app/useToolbarFacts';
import { desktopUpdateHost, useUpdateOffer } from './app/updateOffer';
import { ConfirmDialog } from '../components/ConfirmDialog';
import { Splitter } from '../components/Splitter';
import type { DockSection, LayoutSettings } from './layout';
import { useMainLayout, useMainPrefs } from './mainWindowSettings';
import { mediaSessions } from '../media/mediaSessions';
import { useMediaPlayer } from '../media/useMediaPlayer';
import {
  alertVolumeOf,
  autoInspectOn,
  quietCombatOn,
  screenReaderOn,
  type ClientPrefs,
} from '../foundation/prefs';
import { SettingsDialog } from './settings/SettingsDialog';
import type { SettingsTab } from './settings/settingsTabs';
import type { ThemeName } from './theme';
import { useSessionNames } from './useSessionNames';
import { popoutUrl, windowChannelName } from './windowIdentity';
import { openWindowChannel } from './hub/windowChannel';
import { slotKey } from './app/popoutWindows';
import { useStore } from '../components/useStore';

function useFrame(
  prefs: ClientPrefs,
  layout: LayoutSettings,
  setLayout: (change: Partial<LayoutSettings>) => void,
): MainFrame {
  const [frame] = useState(
    () =>
      new MainFrame({
        desktop: isDesktop,
        passwords: isDesktop ? hostPasswordStore : null,
        prefs,
        layout,
        setLayout,
      }),
  );
  useEffect(() => frame.applySettings(prefs, layout), [frame, prefs, layout]);
  useEffect(() => frame.installKeys(window), [frame]);
  useEffect(() => frame.startAutomationTick(), [frame]);
  useEffect(() => frame.serveWindows(openWindowChannel(windowChannelName(isDesktop)), window), [frame]);
  useEffect(() => () => frame.lua.stopAll(), [frame]);
  // Once for the page's life, also where development rendering runs effects twice.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    frame.reopenPopouts();
    frame.login.browserStart();
  }, [frame]);
  return frame;
}

interface FramePaneProps {
  readonly frame: MainFrame;
  readonly pane: ShownPane;
  /** Grid slot of the window, counting from 1. */
  readonly slot: number;
  readonly names: ReadonlyMap<string, string>;
  readonly masterId: string | null;
  readonly prefs: ClientPrefs;
  readonly onPrefs: (prefs: ClientPrefs) => void;
  readonly showInput: boolean;
  readonly screenReader: boolean;
  /** The side panel's facts, which the combat overlay's panels show too. */
  readonly panel: SidePanelProps;
  /** The Settings dialog is open: login announcements wait. */
  readonly settingsOpen: boolean;
}

/** One pane of the grid with the frame's operations for its window. */
function FramePane({
  frame,
  pane,
  slot,
  names,
  masterId,
  prefs,
  onPrefs,
  showInput,
  screenReader,
  panel,
  settingsOpen,
}: FramePaneProps) {
  const { id, session } = pane.window;
  const store = useSyncExternalStore(
    (onChange) => frame.onStoreChange(onChange),
    () => frame.automation.store,
  );
  const autopilot = useMemo(
    () => ({
      isOn: (name: string) => store.auto[name.toLowerCase()] === true,
      hasRules: () => frame.profiles.hasAutopilotRules(session),
      onSwitch: (name: string, on: boolean) => frame.switchAuto(name, on),
    }),
    [frame, session, store],
  );
  // The frame refuses a store that brings in a pattern which could freeze the client; the player reads why.
  const onStore = useCallback(
    (next: ProfilesStore) =>
      void frame.updateStore(next).catch((error: unknown) => frame.banner((error as Error).message)),
    [frame],
  );
  const focusCommandLine = useCallback(() => frame.commandLines.focus(id), [frame, id]);
  const registerInput = useCallback(
    (element: CommandInputElement | null) => frame.commandLines.register(id, element),
    [frame, id],
  );
  const profileLine = useCallback(
    (character: PaneCharacter) => (
      <ProfileLine {...character} store={store} onStore={onStore} autopilot={autopilot} />
    ),
    [store, onStore, autopilot],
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
      deferLoginAnnouncement={settingsOpen}
      overlay={
        id === masterId && prefs.combatHud.enabled ? (
          <CombatHud
            session={session}
            sessions={panel.sessions}
            focusId={panel.focusId}
            frames={panel.settings}
            onFocusCharacter={panel.onFocusCharacter}
            settings={prefs.combatHud}
            onChange={(combatHud) => onPrefs({ ...prefs, combatHud })}
          />
        ) : undefined
      }
      link={link || undefined}
      autopilot={autopilot}
      profileLine={profileLine}
      onFocus={() => frame.windows.focus(id)}
      onMakeMaster={() => frame.windows.makeMaster(id)}
      onPopout={() =>
        void frame.openPopoutWindow(`pane:${id}`, names.get(id) ?? `Character ${slot}`, slotKey(slot))
      }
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

/** The side panel's and the chat's resize bars read the size they start from once, at the press. */
function useDragStart() {
  const start = useRef(0);
  return {
    from: (value: number) => () => {
      start.current = value;
    },
    get value() {
      return start.current;
    },
  };
}

interface MapTarget {
  readonly zone: number | undefined;
  readonly walkerId: string | null;
  readonly serial: number;
}

export interface MainApplicationProps {
  readonly theme: ThemeName;
  readonly onTheme: (theme: ThemeName) => void;
}

export function MainApplication({ theme, onTheme }: MainApplicationProps) {
  const [prefs, setPrefs] = useMainPrefs();
  const [layout, setLayout] = useMainLayout();
  const [dockOpen, setDockOpen] = useDockOpen();
  const frame = useFrame(prefs, layout, setLayout);
  const backup = useMainWindowBackup(frame, { prefs, setPrefs, layout, setLayout });
  const openPopouts = useStore(frame.popouts, (popouts) => popouts.open);
  const popouts: PopoutControls = useMemo(
    () => ({
      open: openPopouts,
      openWindow: (kind, title, layoutKey) => void frame.openPopoutWindow(kind, title, layoutKey),
      raise: (key) => void frame.popouts.raise(key),
    }),
    [frame, openPopouts],
  );
  const state = useStore(frame.windows, (windows) => windows.state);
  const login = useStore(frame.login, (source) => source.state);
  const sessions = useMemo(() => state.windows.map((window) => window.session), [state.windows]);
  const media = mediaSessions(state);
  useMediaPlayer(media.music, media.sound, alertVolumeOf(prefs));
  const names = useSessionNames(sessions);
  const facts = useToolbarFacts(sessions);
  const updates = useUpdateOffer(desktopUpdateHost);
  const viewport = useNarrowScreen(!isDesktop);
  const narrow = viewport !== null;
  const { view, setView, toolsOpen, setToolsOpen } = useNarrowView(
    narrow,
    state.focusId,
    state.windows.length,
  );
  const [profilesOpen, setProfilesOpen] = useState(false);
  const [libraryOpen, setLibraryOpen] = useState(false);
  const [accountOpen, setAccountOpen] = useState(false);
  // The tab the Settings dialog opened on; none while it is closed.
  const [settingsStart, setSettingsStart] = useState<SettingsTab | null>(null);
  const settingsOpen = settingsStart !== null;
  useEffect(() => frame.setSettingsOpen(settingsOpen), [frame, settingsOpen]);
  const frames = useSyncExternalStore(
    (onChange) => frame.onFramesChange(onChange),
    () => frame.frames,
  );
  // The Map window while open: the zone it was asked to show and whose walk it plans (none: the viewed
  // character's), and a serial that starts it afresh for every new request.
  const [mapTarget, setMapTarget] = useState<MapTarget | null>(null);
  const [keepGameFocused, setKeepGameFocused] = useKeepGameFocused();
  const mapPoppedOut = openPopouts.has('map');
  // The full map: its pop-out when one is open, else the Map window.
  const openMapAt = useCallback(
    (zone?: number, walkerId: string | null = null) => {
      if (mapPoppedOut) popouts.raise?.('map');
      else setMapTarget((before) => ({ zone, walkerId, serial: (before?.serial ?? 0) + 1 }));
    },
    [mapPoppedOut, popouts],
  );
  const openMap = useCallback(() => openMapAt(), [openMapAt]);
  const [guideOpen, setGuideOpen] = useState(false);
  const guidePoppedOut = openPopouts.has('guide');
  useEffect(
    () =>
      frame.onGuideLink((link) => {
        if (link.view === 'map') openMapAt(link.zone, link.character ?? null);
        else if (link.view === 'library') setLibraryOpen(true);
        else if (link.view === 'profiles') setProfilesOpen(true);
        else setSettingsStart('general');
      }),
    [frame, openMapAt],
  );
  // The tools the toolbar and the tools menu open, by name; a tool not listed has its buttons disabled
  // until its window joins the client.
  const toolOpeners: ToolOpeners = useMemo(
    () => ({
      profiles: () => setProfilesOpen(true),
      library: () => setLibraryOpen(true),
      account: () => setAccountOpen(true),
      map: openMap,
      settings: () => setSettingsStart('general'),
      guide: () => (guidePoppedOut ? popouts.raise?.('guide') : setGuideOpen(true)),
    }),
    [openMap, guidePoppedOut, popouts],
  );
  const dockWidthDrag = useDragStart();
  const chatHeightDrag = useDragStart();

  const screenReader = screenReaderOn(prefs);
  const singleInput = layout.inputMode === 'single' && !screenReader;
  const inGrid = state.windows.filter((window) => !popouts.open.has(`pane:${window.id}`));
  const shown = shownWindows({ ...state, windows: inGrid }, prefs, screenReader);
  const active = narrow
    ? pickSession(
        shown.panes.map((pane) => pane.window),
        state,
      )
    : undefined;
  const panes = narrow
    ? shown.panes.map((pane) => ({ ...pane, focused: pane.window === active }))
    : shown.panes;
  const openChooser = () => frame.login.openChooser(null);
  const chooseView = (next: NarrowView) => {
    setView(next);
    setToolsOpen(false);
  };

  const framesPoppedOut = popouts.open.has('frames');
  const chatPoppedOut = popouts.open.has('chat');
  const roomMapOpen = popouts.open.has('room-map');
  const dockShown = !framesPoppedOut && (narrow ? view !== 'play' && view !== 'chat' : dockOpen);
  const chatShown = !chatPoppedOut && (narrow ? view === 'chat' : layout.chatOpen);
  const arrangement =
    narrow && view !== 'play' && view !== 'chat'
      ? narrowDockArrangement(view)
      : dockArrangement(layout, roomMapOpen);

  const panel: SidePanelProps = {
    sessions,
    masterId: state.masterId,
    focusId: state.focusId,
    settings: frames,
    meters: frame.meters,
    gold: frame.gold,
    onFocusCharacter: (id) => frame.focusCharacter(id),
  };
  const viewedId = state.focusId ?? state.masterId;
  const dockContents: { readonly [Section in DockSection]?: ReactNode } = {
    map: (
      <MiniMap
        sessions={sessions}
        viewId={viewedId}
        onOpen={openMap}
        onHide={() => (narrow ? chooseView('play') : setLayout({ miniMap: false }))}
        {...(popouts.openWindow && {
          onPopout: () => popouts.openWindow?.('room-map', 'Room map', 'room-map'),
        })}
      />
    ),
    party: state.windows.length > 0 ? <SidePanelSection {...panel} section="party" /> : undefined,
    room: <SidePanelSection {...panel} section="room" />,
    meters: <SidePanelSection {...panel} section="meters" />,
  };

  const bars = [
    updates.update && (
      <UpdateBar
        key="update"
        update={updates.update}
        status={updates.status}
        onInstall={updates.install}
        onLater={updates.later}
      />
    ),
    backup.bar,
    facts.migration.length > 0 && <MigrationBar key="migration" entries={facts.migration} />,
  ].filter(Boolean);

  const rootStyle = {
    // In the narrow "chat" view the chat takes the screen and the stage keeps only its controls.
    gridTemplateRows: [
      'auto',
      ...bars.map(() => 'auto'),
      narrow && view === 'chat' ? 'auto minmax(0, 1fr)' : 'minmax(0, 1fr) auto',
    ].join(' '),
    ...(viewport && {
      height: `${viewport.height}px`,
      top: `${viewport.top}px`,
      '--mobile-height': `${viewport.height}px`,
      '--mobile-top': `${viewport.top}px`,
    }),
  } as CSSProperties;
  const rootClass = ['app', !isDesktop && 'browser', narrow && 'mobile'].filter(Boolean).join(' ');

  return (
    <ToolWindowsFillScreen.Provider value={narrow}>
      <div
        className={rootClass}
        style={rootStyle}
        data-mobile-view={narrow ? view : undefined}
        data-mobile-keyboard={viewport?.keyboard ? 'true' : undefined}
      >
        <FrameToolbar
          frame={frame}
          desktop={isDesktop}
          windowCount={state.windows.length}
          target={state.target}
          onTarget={(target) => frame.windows.setTarget(target)}
          onConnect={openChooser}
          buildMode={prefs.buildMode}
          onBuildMode={(buildMode) => setPrefs({ ...prefs, buildMode })}
          autoInspect={autoInspectOn(prefs)}
          onAutoInspect={(autoInspect) => setPrefs({ ...prefs, autoInspect })}
          tools={toolOpeners}
          access={facts.access}
          guideOpen={guideOpen || guidePoppedOut}
          deploymentUrl={popoutUrl('operations')}
          popouts={popouts}
          names={names}
          onShowFrames={
            framesPoppedOut || dockShown
              ? undefined
              : () => (narrow ? chooseView('party') : setDockOpen(true))
          }
          onShowChat={
            chatPoppedOut || chatShown
              ? undefined
              : () => (narrow ? chooseView('chat') : setLayout({ chatOpen: true }))
          }
          toolsOpen={toolsOpen}
          onToolsOpen={setToolsOpen}
        />
        {bars}
        <main
          className={dockShown ? 'stage with-side-panel' : 'stage'}
          style={
            dockShown && !narrow
              ? { gridTemplateColumns: `minmax(0, 1fr) 6px ${layout.dockWidth}px` }
              : undefined
          }
        >
          <div className="stage-main">
            {narrow && state.windows.length > 0 && (
              <NarrowControls
                windows={shown.panes.map((pane) => pane.window)}
                activeId={active?.id ?? null}
                masterId={state.masterId}
                names={names}
                screenReader={screenReader}
                view={view}
                framesPoppedOut={framesPoppedOut}
                chatPoppedOut={chatPoppedOut}
                onCharacter={(id) => {
                  frame.focusCharacter(id);
                  chooseView('play');
                }}
                onView={chooseView}
              />
            )}
            {state.windows.length === 0 ? (
              <EmptyStage onAdd={openChooser} />
            ) : shown.count === 0 ? (
              <p className="stage-empty">Every character is in its own window.</p>
            ) : (
              <>
                {screenReader && shown.active && (
                  <CharacterSelection
                    windows={inGrid}
                    active={shown.active}
                    names={names}
                    onPlay={(id) => frame.focusCharacter(id)}
                  />
                )}
                <CharacterGrid
                  count={shown.count}
                  gridCol={layout.gridCol}
                  gridRow={layout.gridRow}
                  resizable={!screenReader && !narrow}
                  setLayout={setLayout}
                >
                  {panes.map((pane) => (
                    <FramePane
                      key={pane.window.id}
                      frame={frame}
                      pane={pane}
                      slot={state.windows.indexOf(pane.window) + 1}
                      names={names}
                      masterId={state.masterId}
                      prefs={prefs}
                      onPrefs={setPrefs}
                      showInput={!singleInput}
                      screenReader={screenReader}
                      panel={panel}
                      settingsOpen={settingsOpen}
                    />
                  ))}
                </CharacterGrid>
                {singleInput && (
                  <SharedCommandBox
                    sessions={sessions}
                    names={names}
                    focusId={state.focusId}
                    onTarget={(id) => frame.focusCharacter(id)}
                    registerInput={(element) => frame.commandLines.registerSharedBox(element)}
                  />
                )}
                {narrow && view === 'play' && active && <ExitButtons session={active.session} />}
              </>
            )}
          </div>
          {dockShown && !narrow && (
            <Splitter
              direction="vertical"
              label="Resize the side panel"
              onStart={dockWidthDrag.from(layout.dockWidth)}
              onDrag={(distance) =>
                setLayout({ dockWidth: dockWidthAfterDrag(dockWidthDrag.value, distance) })
              }
            />
          )}
          {dockShown && (
            <SideDock
              arrangement={arrangement}
              contents={dockContents}
              empty={state.windows.length === 0}
              onHideAll={() => (narrow ? chooseView('play') : setDockOpen(false))}
              onDock={narrow ? undefined : (next) => setLayout(layoutFromDock(next, layout, roomMapOpen))}
              onOpenSettings={() => setSettingsStart('frames')}
              onPopout={
                popouts.openWindow && (() => popouts.openWindow?.('frames', 'Party and enemies', 'frames'))
              }
            />
          )}
        </main>
        {chatShown && (
          <div className="chat-dock">
            {!narrow && (
              <Splitter
                direction="horizontal"
                label="Resize the chat panel"
                onStart={chatHeightDrag.from(layout.chatHeight)}
                onDrag={(distance) =>
                  setLayout({ chatHeight: chatHeightAfterDrag(chatHeightDrag.value, distance) })
                }
              />
            )}
            <DockedChat
              log={frame.chat}
              sessions={sessions}
              masterId={state.masterId}
              names={names}
              input={prefs.chatInput}
              height={narrow ? undefined : layout.chatHeight}
              onHide={() => (narrow ? chooseView('play') : setLayout({ chatOpen: false }))}
              onPopout={popouts.openWindow && (() => popouts.openWindow?.('chat', 'Chat', 'chat'))}
            />
          </div>
        )}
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
        <StarterUpgradeOffers
          store={() => frame.automation.store}
          updateStore={(store) => frame.updateStore(store)}
        />
        {guideOpen && !guidePoppedOut && (
          <GuidePanel
            sessions={sessions}
            names={names}
            startId={viewedId}
            onClose={() => setGuideOpen(false)}
            {...(popouts.openWindow && {
              onPopout: () => {
                popouts.openWindow?.('guide', 'Guide', 'guide');
                setGuideOpen(false);
              },
            })}
            onMap={openMapAt}
            onLibrary={() => setLibraryOpen(true)}
            onProfiles={() => setProfilesOpen(true)}
            onSettings={() => setSettingsStart('general')}
          />
        )}
        {mapTarget && (
          <MapWindow
            key={mapTarget.serial}
            sessions={sessions}
            walkerId={mapTarget.walkerId ?? viewedId}
            names={names}
            {...(mapTarget.zone !== undefined && { initialZoneVnum: mapTarget.zone })}
            onClose={() => {
              setMapTarget(null);
              if (!layout.miniMap) setLayout({ miniMap: true });
            }}
            onWalk={(session, name, world, route) =>
              startWalk(session, name, world, route, (text) => frame.banner(text))
            }
            onSaveAlias={(id, word, commands) => frame.saveMapRoute(id, word, commands)}
            {...(popouts.openWindow && {
              onPopout: () => {
                popouts.openWindow?.('map', 'Map', 'map');
                setMapTarget(null);
              },
            })}
            {...(isDesktop && { keepGameFocused, onKeepGameFocused: setKeepGameFocused })}
          />
        )}
        {profilesOpen && <ProfilesTool frame={frame} names={names} onClose={() => setProfilesOpen(false)} />}
        {libraryOpen && <LibraryWindow onClose={() => setLibraryOpen(false)} />}
        {accountOpen && (
          <AccountWindow
            sessions={sessions}
            names={names}
            {...(state.focusId ? { startId: state.focusId } : {})}
            gold={frame.gold}
            onClose={() => setAccountOpen(false)}
          />
        )}
        {settingsStart !== null && (
          <SettingsDialog
            prefs={prefs}
            onPrefs={setPrefs}
            theme={theme}
            onTheme={onTheme}
            start={settingsStart}
            frames={frames}
            onFrames={(next) => frame.updateFrames(next)}
            characterNames={[...names.values()]}
            dock={dockSwitches(layout)}
            onDockToggle={(section) => setLayout(dockToggled(layout, section))}
            backup={
              <>
                <AccountSyncPanel
                  sessions={sessions}
                  names={names}
                  startId={state.focusId ?? state.masterId}
                  text={backup.currentText}
                  restore={backup.applyRestored}
                />
                <BackupPanel text={backup.currentText} restore={backup.applyRestored} />
              </>
            }
            inputMode={layout.inputMode}
            onInputMode={(inputMode) => setLayout({ inputMode })}
            musicSession={media.music}
            soundSession={media.sound}
            onClose={() => setSettingsStart(null)}
          />
        )}
        <ToastRegion toasts={frame.toasts} />
      </div>
    </ToolWindowsFillScreen.Provider>
  );
}
