/**
 * The main window's toolbar, left to right: the title, adding a character, the game new characters connect
 * to, the window count, the main tools, then (after a gap) the stops, the account, the profiles, build mode,
 * the settings and the tools menu. Controls carry a long, a short and sometimes a tiny label; the stylesheet
 * shows one of them by the page's width, and the accessible name stays the long one.
 */
import type { SessionTarget } from '../../session/transportTypes';
import { clientName, clientVersion } from '../../foundation/clientIdentity';
import { maxCharacterWindows } from './characterWindows';
import { GameSelect } from './GameSelect';
import { ToolsMenuGroups, type ToolsMenuGroupsProps } from './ToolsMenuGroups';
import { ToolsMenu } from '../../components/ToolsMenu';

/** The windows and dialogs the toolbar and the tools menu open. */
export type ToolName =
  | 'map'
  | 'library'
  | 'account'
  | 'profiles'
  | 'settings'
  | 'guide'
  | 'build'
  | 'review-desk'
  | 'loot-history'
  | 'test-companions'
  | 'deployment';

/** What opens each tool; a tool without an opener has its buttons disabled. */
export type ToolOpeners = { readonly [Tool in ToolName]?: () => void };

export interface ToolbarProps extends ToolsMenuGroupsProps {
  readonly windowCount: number;
  readonly target: SessionTarget;
  readonly onTarget: (target: SessionTarget) => void;
  /** "Connect character": the chooser in "add" mode. */
  readonly onConnect: () => void;
  /** Some character has its autopilot on. */
  readonly autopilotOn: boolean;
  readonly onStopAutopilot: () => void;
  /** Lua scripts are running; absent when nothing could stop them. */
  readonly onStopScripts?: () => void;
  readonly buildMode: boolean;
  readonly onBuildMode: (on: boolean) => void;
  readonly toolsOpen: boolean;
  readonly onToolsOpen: (open: boolean) => void;
}

interface LabelsProps {
  readonly long: string;
  readonly short: string;
  readonly tiny?: string;
}

/** The three labels of a control, hidden from assistive technology, which reads the control's own name. */
function Labels({ long, short, tiny }: LabelsProps) {
  return (
    <>
      <span className="label-long" aria-hidden="true">
        {long}
      </span>
      <span className="label-short" aria-hidden="true">
        {short}
      </span>
      {tiny !== undefined && (
        <span className="label-tiny" aria-hidden="true">
          {tiny}
        </span>
      )}
    </>
  );
}

export function Toolbar(props: ToolbarProps) {
  const { desktop, windowCount, tools, access } = props;
  const full = windowCount >= maxCharacterWindows;
  return (
    <header id="client-toolbar" className="toolbar">
      <h1 className="toolbar-title" title={`${clientName} ${clientVersion}`}>
        <span className="label-long">Varnholt</span>
        <span className="label-short">VH</span>{' '}
        <span className="toolbar-version toolbar-wide">{clientVersion}</span>
      </h1>
      <button
        type="button"
        className="primary toolbar-connect"
        title="Add or connect character"
        aria-label="Add or connect character"
        disabled={full}
        onClick={props.onConnect}
      >
        <Labels long="Connect character" short="Connect" tiny="＋" />
      </button>
      <GameSelect
        className="toolbar-wide"
        ariaLabel="Game to connect to"
        desktop={desktop}
        target={props.target}
        onTarget={props.onTarget}
      />
      <span
        className="window-count toolbar-wide"
        title={`${windowCount} of ${maxCharacterWindows} character windows`}
      >
        {windowCount}/{maxCharacterWindows}
      </span>
      <div className="toolbar-main-tools" role="group" aria-label="Main tools">
        <button type="button" disabled={!tools.map} onClick={tools.map}>
          Map
        </button>
        <button type="button" disabled={!tools.library} onClick={tools.library}>
          Library
        </button>
      </div>
      <span className="toolbar-gap" />
      {props.autopilotOn && (
        <button
          type="button"
          className="toolbar-stop"
          aria-label="Stop autopilot"
          title="Switch the autopilot off in every window (Ctrl+.)"
          onClick={props.onStopAutopilot}
        >
          <Labels long="Stop autopilot" short="Stop" />
        </button>
      )}
      {props.onStopScripts && (
        <button type="button" onClick={props.onStopScripts}>
          Stop scripts
        </button>
      )}
      <button type="button" disabled={windowCount === 0 || !tools.account} onClick={tools.account}>
        Account
      </button>
      <button type="button" disabled={!tools.profiles} onClick={tools.profiles}>
        Profiles
      </button>
      {access.builder && (
        <label
          className="check toolbar-build-mode"
          title="Click a room title, mob or object in the game text to edit it"
        >
          <input
            type="checkbox"
            aria-label="Build mode"
            checked={props.buildMode}
            onChange={(event) => props.onBuildMode(event.target.checked)}
          />
          <Labels long="Build mode" short="Build" />
        </label>
      )}
      <button
        type="button"
        className="toolbar-settings"
        aria-label="Settings"
        disabled={!tools.settings}
        onClick={tools.settings}
      >
        <Labels long="Settings" short="⚙" />
      </button>
      <ToolsMenu open={props.toolsOpen} onOpenChange={props.onToolsOpen}>
        <ToolsMenuGroups {...props} />
      </ToolsMenu>
    </header>
  );
}
