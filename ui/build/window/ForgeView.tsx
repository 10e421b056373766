import type { BuilderClient } from '../../session/builder/builderClient';
import { featureAvailabilityText } from '../../session/builder/staffRequests';
import type { EngineFeatures } from '../../session/sessionData';
import { ForgeLiveEditor } from '../forge/ForgeLiveEditor';
import { ForgeReadOnlyView } from '../forge/ForgeReadOnlyView';
import type { ZoneRow } from '../zones/zoneRow';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import { FORGE_UNAVAILABLE_HEADING, FORGE_UNVERIFIED, type ForgeEditMode } from '../forge/forgeMode';
import type { BuildZone } from './zoneChoice';

/** The Forge modes whose view the window shows; the button is offered only for these. */
export const forgeViewModes: ReadonlySet<ForgeEditMode> = new Set<ForgeEditMode>(['edit', 'read-only', 'unavailable']);

export interface ForgeViewProps {
  readonly mode: ForgeEditMode;
  readonly client: BuilderClient;
  readonly zones: readonly BuildZone[];
  /** The zones' settings from the game's zone overview, for the read-only view. */
  readonly zoneRows: readonly ZoneRow[];
  readonly meta: BuilderMeta | null;
  readonly engineFeatures: EngineFeatures | undefined;
  /** Why the configuration editor started afresh, when it dropped unsaved work. */
  readonly notice: string;
  readonly onDirty: (dirty: boolean) => void;
  readonly onBusy: (busy: boolean) => void;
}

/** The Forge view of the Build window for the character's mode, in place of the world view. */
export function ForgeView(props: ForgeViewProps) {
  const { mode, client, zones, engineFeatures, notice } = props;
  const view = () => {
    switch (mode) {
      case 'unavailable':
        return (
          <div className="build-message">
            <p>{FORGE_UNAVAILABLE_HEADING}</p>
            <p>{featureAvailabilityText(engineFeatures, 'builder.forge') ?? FORGE_UNVERIFIED}</p>
          </div>
        );
      case 'read-only':
        return <ForgeReadOnlyView client={client} zones={props.zoneRows} meta={props.meta} />;
      default:
        return <ForgeLiveEditor client={client} zones={zones} onDirty={props.onDirty} onBusy={props.onBusy} />;
    }
  };
  return (
    <div className="build-forge">
      {notice && <p role="status">{notice}</p>}
      {view()}
    </div>
  );
}
