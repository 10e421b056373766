/** A labelled filter control; the label names the control by its id, so its options are no part of the name. */
import { useId, type ReactNode } from 'react';

export function Field({
  label,
  className = '',
  children,
}: {
  readonly label: string;
  readonly className?: string;
  /** The control, given the id its label points at. */
  readonly children: (id: string) => ReactNode;
}) {
  const id = useId();
  return (
    <div className={`library-field ${className}`}>
      <label htmlFor={id}>{label}</label>
      {children(id)}
    </div>
  );
}
