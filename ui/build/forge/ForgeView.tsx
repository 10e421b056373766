import { useCallback, useState } from 'react';
import type { BuilderClient } from '../../session/builder/builderClient';
import { featureAvailabilityText } from '../../session/builder/staffRequests';
import type { EngineFeatures } from '../../session/sessionData';
import type { ZoneRow } from '../zones/zoneRow';
import { ForgeConfigEditor } from './ForgeConfigEditor';
import { ForgeLiveEditor } from './ForgeLiveEditor';
import {
  FORGE_CONNECTION_CHANGED,
  FORGE_UNAVAILABLE_HEADING,
  FORGE_UNVERIFIED,
  type ForgeEditMode,
  type ForgeMeta,
} from './forgeMode';
import { ForgeReadOnlyView } from './ForgeReadOnlyView';
import './forge.css';

export interface ForgeViewProps {
  /** `forgeEditMode` of the chosen character. */
  readonly mode: ForgeEditMode;
  readonly client: BuilderClient;
  /** The zones visible to the builder, as the game's zone overview sends them (`zoneRowOf` of each row). */
  readonly zones: readonly ZoneRow[];
  /** The game's builder catalogues ("Builder.Meta"). */
  readonly meta: ForgeMeta | null;
  /** The session's engine features, for the reason the Forge is unavailable. */
  readonly engineFeatures?: EngineFeatures;
  /** Hears whether the open view holds unsaved drafts, for the window's guard. */
  readonly onDirtyChange?: (dirty: boolean) => void;
  /** Hears whether the open view is loading or saving. */
  readonly onBusyChange?: (busy: boolean) => void;
}

/**
 * The Build window's Forge view for a mode: the live editor, the prototype configuration, the read-only
 * view, or why there is none. When the builder client changes under unsaved configuration drafts or a save,
 * the new connection's view says that those drafts are gone.
 */
export function ForgeView({
  mode,
  client,
  zones,
  meta,
  engineFeatures,
  onDirtyChange,
  onBusyChange,
}: ForgeViewProps) {
  const [unsaved, setUnsaved] = useState({ dirty: false, busy: false });
  const [shownClient, setShownClient] = useState(client);
  const [connectionChanged, setConnectionChanged] = useState(false);
  if (shownClient !== client) {
    setShownClient(client);
    setConnectionChanged(mode === 'configuration' && (unsaved.dirty || unsaved.busy));
    setUnsaved({ dirty: false, busy: false });
  }
  const dirtyChange = useCallback(
    (dirty: boolean) => {
      setUnsaved((now) => ({ ...now, dirty }));
      onDirtyChange?.(dirty);
    },
    [onDirtyChange],
  );
  const busyChange = useCallback(
    (busy: boolean) => {
      setUnsaved((now) => ({ ...now, busy }));
      onBusyChange?.(busy);
    },
    [onBusyChange],
  );

  if (mode === 'world') return null;
  if (mode === 'unavailable')
    return (
      <div className="forge-view">
        <p>{FORGE_UNAVAILABLE_HEADING}</p>
        <p className="forge-hint">
          {featureAvailabilityText(engineFeatures, 'builder.forge') ?? FORGE_UNVERIFIED}
        </p>
      </div>
    );
  if (mode === 'read-only') return <ForgeReadOnlyView client={client} zones={zones} meta={meta} />;
  const editor =
    mode === 'configuration' ? (
      <ForgeConfigEditor
        client={client}
        zones={zones}
        onDirtyChange={dirtyChange}
        onBusyChange={busyChange}
      />
    ) : (
      <ForgeLiveEditor client={client} zones={zones} onDirtyChange={dirtyChange} onBusyChange={busyChange} />
    );
  return (
    <div className="forge-frame">
      {connectionChanged && <p role="alert">{FORGE_CONNECTION_CHANGED}</p>}
      {editor}
    </div>
  );
}
