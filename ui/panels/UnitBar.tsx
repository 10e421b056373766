/** The thin bar of a party or room frame: health, mana or shield as a share of the frame's width. */

/** `value` of `maximum` as a per cent in 0-100; 0 when the maximum is not positive. */
export const percentOf = (value: number, maximum: number) =>
  maximum > 0 ? Math.max(0, Math.min(100, (100 * value) / maximum)) : 0;

export function UnitBar({
  percent,
  className,
  title,
}: {
  percent: number;
  className: string;
  title?: string;
}) {
  return (
    <div className={`unit-bar ${className}`} title={title}>
      <div className="fill" style={{ width: `${percent}%` }} />
    </div>
  );
}
