/**
 * The room a recipe must be crafted in: search the zone's rooms by number or name, or type a number, which
 * is taken at once so a room the list does not hold can still be required.
 */
import { useId, useState } from 'react';
import { roomOffers, typedRoom, type ZoneRoom } from './requiredRoom';
import '../forms/prototypePicker.css';

export interface RoomPickerProps {
  /** The required room; 0 for anywhere. */
  readonly value: number;
  /** The required room's name. */
  readonly name: string;
  /** The rooms of the zone being built, offered while typing. */
  readonly rooms: readonly ZoneRoom[];
  readonly onPick: (room: number, roomName: string) => void;
  readonly disabled?: boolean;
}

export function RoomPicker({ value, name, rooms, onPick, disabled }: RoomPickerProps) {
  const id = useId();
  const [query, setQuery] = useState<string | null>(null);
  const offers = query === null ? [] : roomOffers(rooms, query);
  const first = offers.at(0);
  const optionId = (room: number) => `${id}-room-${room}`;

  return (
    <div className="prototype-picker room-picker">
      <span className="form-field__label" id={`${id}-label`}>
        Required room (0 = anywhere)
      </span>
      <div className="prototype-picker__field">
        <input
          type="text"
          role="combobox"
          autoComplete="off"
          aria-label="Required crafting room"
          aria-autocomplete="list"
          aria-expanded={offers.length > 0}
          aria-controls={`${id}-offers`}
          aria-activedescendant={first ? optionId(first.room) : undefined}
          placeholder="Search rooms by name, or type a number"
          disabled={disabled}
          value={query ?? `${value} · ${name}`}
          onFocus={(event) => event.currentTarget.select()}
          onChange={(event) => {
            const typed = event.target.value;
            setQuery(typed);
            const room = typedRoom(typed, rooms);
            if (room) onPick(room.room, room.roomName);
          }}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && first) {
              event.preventDefault();
              onPick(first.room, first.roomName);
              setQuery(null);
            } else if (event.key === 'Escape' && query !== null) {
              event.preventDefault();
              event.stopPropagation();
              setQuery(null);
            }
          }}
          onBlur={() => setQuery(null)}
        />
        <ul id={`${id}-offers`} role="listbox" aria-labelledby={`${id}-label`} hidden={offers.length === 0}>
          {offers.map((offer) => (
            <li
              key={offer.room}
              id={optionId(offer.room)}
              role="option"
              aria-selected={offer === first}
              className={offer === first ? 'prototype-picker__match is-active' : 'prototype-picker__match'}
              // Pressing keeps the focus in the field, so leaving it does not end the typing before the pick.
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => {
                onPick(offer.room, offer.roomName);
                setQuery(null);
              }}
            >
              {offer.label}
            </li>
          ))}
        </ul>
      </div>
    </div>
  );
}
