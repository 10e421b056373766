// The workbench pieces of the builders' zone map and the world-map information editor, each against a game
// that answers from its own record of the Glimmer Cave.
import { useState, type ComponentType } from 'react';
import { ZoneMapInfoEditor } from '../../../../ui/build/zones/ZoneMapInfoEditor';
import { BuilderClient } from '../../../../ui/session/builder/builderClient';
import { MapInfoGame } from '../../../../ui/testing/zoneMapInfoTesting';

/** About as wide as the zone commands column of the Build window. */
const column = { display: 'grid', gap: 12, maxWidth: 880, padding: 12 };

function CaveMapInfo() {
  const [client] = useState(() => new BuilderClient(new MapInfoGame().session));
  return (
    <div style={column}>
      <ZoneMapInfoEditor client={client} zone={32} zoneName="The Glimmer Cave" />
    </div>
  );
}

export const zoneMapPieces: Record<string, ComponentType> = {
  'Zone map info editor': CaveMapInfo,
};
