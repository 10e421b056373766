// The pieces the workbench page can show, each with the data it is shown with. A piece is a component
// without props that renders the real component as a user meets it.
import type { ComponentType } from 'react';
import { ConfirmDialog } from '../../../../ui/components/ConfirmDialog';
import { mythicPieces } from './mythicPieces';

const ignore = () => undefined;

export const pieces: Record<string, ComponentType> = {
  ...mythicPieces,
  'Typed confirmation': () => (
    <ConfirmDialog
      title="Delete mob #3001?"
      yes="Delete this mob"
      typed="3001"
      danger
      onYes={ignore}
      onNo={ignore}
    >
      The guard is removed at once.
    </ConfirmDialog>
  ),
};
