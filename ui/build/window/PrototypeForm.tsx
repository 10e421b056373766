import type { PrototypeRecord } from '../model/prototypeRecord';
import type { FormProps } from '../forms/formProps';
import { MobForm } from '../forms/MobForm';
import { MobLoadsPanel } from '../forms/MobLoadsPanel';
import { ObjectForm } from '../forms/ObjectForm';
import { RoomForm } from '../forms/RoomForm';
import { RoomLoads } from '../forms/RoomLoads';

export interface PrototypeFormProps extends FormProps<PrototypeRecord> {
  /** The zone the prototype belongs to, whose commands the load panels read. */
  readonly zone: number | undefined;
}

/** The form of the open prototype's kind, with the panel of what loads it or into it. */
export function PrototypeForm({ zone, ...props }: PrototypeFormProps) {
  const { draft } = props;
  switch (draft.kind) {
    case 'room':
      return (
        <>
          <RoomForm {...props} draft={draft} />
          <RoomLoads
            client={props.client}
            room={draft.vnum}
            zone={zone}
            disabled={props.disabled}
            onOpenZoneCommand={props.onOpenZoneCommand}
          />
        </>
      );
    case 'obj':
      return <ObjectForm {...props} draft={draft} />;
    case 'mob':
      return (
        <>
          <MobForm {...props} draft={draft} />
          <MobLoadsPanel
            vnum={draft.vnum}
            client={props.client}
            disabled={props.disabled}
            onOpenPrototype={props.onOpenPrototype}
            onOpenZoneCommand={props.onOpenZoneCommand}
          />
        </>
      );
  }
}
